#pragma once
// Reads a report file into a Definition. A report file is one JSON document:
//
//   { "format": 1, "title": "...",
//     "page": { "size": "A4", "orientation": "portrait",
//               "margins": { "left": 10, "top": 10, "right": 10, "bottom": 10 },
//               "font": { "name": "Courier New", "size": 9 } },
//     "tables": [ { "alias": "Nota", "location": "Nota", "database": "ArqTS.Mdb" } ],
//     "joins": [ { "table": "Clientes", "type": "left", "on": [["Nota.Cliente", "Clientes.Codigo"]] } ],
//     "formulas": { "DataInicial": "Date(1900, 01, 01)" },
//     "parameters": [ { "name": "Loja", "type": "text", "default": "" } ],
//     "selection": "{Nota.Baixado} = 'N'", "groupSelection": "",
//     "sort": [ "{Nota.Vencimento}", "-{Nota.Codigo}" ],
//     "groups": [ { "by": "{Nota.Cliente}", "header": BAND, "footer": BAND } ],
//     "bands": { "reportHeader": BAND, "pageHeader": BAND, "detail": BAND,
//                "pageFooter": BAND, "reportFooter": BAND },
//     "snapshot": { ... only in saved instances ... },
//     "subreportDefinitions": { "X.rpt": { ... } }   (only in saved instances) }
//
//   BAND = { "lines": [ LINE ], "rules": [ [x1, y1, x2, y2] ], "boxes": [ [x, y, w, h] ],
//            "images": [ { "x", "y", "width", "height", "path": FORMULA } ],
//            "subreports": [ { "file": "X.rpt", "links": [["A.F", "B.F"]] } ],
//            "minHeight": MM }                  or just [ LINE ]
//   LINE = { "height": MM, "cells": [ CELL ] }  or just [ CELL ]
//   CELL = { "x": MM, "width": MM, one of "text" / "expr" / "total" + "of" [+ "over"] /
//            "special", "format", "align", "font", "size", "bold", "wrap" }
//
// Every failure is an Error 20525 whose text names the file, line and column.
#include <string>
#include <string_view>
#include "platform/report/Definition.h"

namespace report {

class DefinitionReader {
public:
    // `fileName` only names the source in messages.
    static Definition parse(std::string_view json, const std::string& fileName);
    // Reads the file; a missing file is Error 20507.
    static Definition load(const std::string& path);
};

} // namespace report
