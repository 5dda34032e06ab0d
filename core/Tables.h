#pragma once
// The core's table declarations (core/Tables.cpp) register themselves with
// db::programSchema() from a static object. The core library is linked as an
// ordinary archive, so the code that opens or creates the database names this
// anchor to keep that object, and with it the core's tables, in the program.
namespace core {
extern const int TablesLinked;
}
