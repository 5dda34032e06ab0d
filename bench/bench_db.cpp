// The data layer against raw SQLite on one 100,000-row table: seek and read,
// add and update, and a grouped SUM. Each benchmark's time is the layer's;
// the counters give the same work done with plain sqlite3 calls and the
// ratio between the two, which is the layer's overhead.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace {

constexpr int Rows = 100000;

std::string code(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08d", i);
    return buf;
}

// The file, filled once per run: the table through ensureSchema, the rows
// through one raw transaction so that setting up takes a fraction of a second.
class Fixture {
public:
    Fixture()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dolvex-bench-XXXXXX").string();
        folder_ = ::mkdtemp(tmpl.data());
        path_ = (folder_ / "bench.db").string();

        db::Schema schema;
        schema.add({"Item",
                    {{"Codigo", db::FieldType::Text, 8},
                     {"Grupo", db::FieldType::Text, 3},
                     {"Valor", db::FieldType::Currency},
                     {"Qtd", db::FieldType::Long}},
                    {{"Item1", {"Codigo"}, true, true}, {"Item2", {"Grupo"}}}});
        database = db::Database::open(path_, true);
        db::ensureSchema(database, schema);

        if (sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path_);
        sqlite3_busy_timeout(raw, 3000);
        exec("BEGIN");
        sqlite3_stmt* ins = prepare("INSERT INTO Item (Codigo, Grupo, Valor, Qtd) VALUES (?, ?, ?, ?)");
        for (int i = 0; i < Rows; ++i) {
            const std::string c = code(i), g = code(i % 50).substr(5);
            sqlite3_bind_text(ins, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, g.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 3, (i % 997) / 100.0);
            sqlite3_bind_int(ins, 4, i % 13);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        exec("COMMIT");
    }
    ~Fixture()
    {
        sqlite3_close_v2(raw);
        database = db::Database();
        db::Database::closeAll();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void exec(const char* sql) { sqlite3_exec(raw, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, sql, -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(raw));
        return st;
    }

    db::Database database;
    sqlite3* raw = nullptr;

private:
    std::filesystem::path folder_;
    std::string path_;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Times `layer` as the benchmark, then the same number of `raw` runs.
void compare(benchmark::State& state, const std::function<void(int)>& layer, const std::function<void(int)>& raw)
{
    using Clock = std::chrono::steady_clock;
    int i = 0;
    const auto start = Clock::now();
    for (auto _ : state)
        layer(i++);
    const double layerNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    const auto rawStart = Clock::now();
    for (int k = 0; k < i; ++k)
        raw(k);
    const double rawNs = std::chrono::duration<double, std::nano>(Clock::now() - rawStart).count();
    state.counters["raw_ns"] = rawNs / i;
    state.counters["layer_over_raw"] = layerNs / rawNs;
}

void BM_SeekAndRead(benchmark::State& state)
{
    Fixture& f = fixture();
    auto table = f.database.openTable("Item");
    table.setIndex("Item1");
    sqlite3_stmt* st = f.prepare("SELECT Valor, Qtd FROM Item WHERE Codigo = ?");
    compare(
        state,
        [&](int i) {
            table.seek("=", {code(i * 7919 % Rows)});
            benchmark::DoNotOptimize(table["Valor"].toCurrency());
            benchmark::DoNotOptimize(table["Qtd"].toInt());
        },
        [&](int i) {
            const std::string c = code(i * 7919 % Rows);
            sqlite3_bind_text(st, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
                benchmark::DoNotOptimize(sqlite3_column_int64(st, 1));
            }
            sqlite3_reset(st);
        });
    sqlite3_finalize(st);
}
BENCHMARK(BM_SeekAndRead);

// Inside one transaction that is rolled back, so the table keeps its size
// and the disk's flush time does not hide the layer's own cost.
void BM_AddAndUpdate(benchmark::State& state)
{
    Fixture& f = fixture();
    auto table = f.database.openTable("Item");
    f.database.beginTrans();
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* upd = nullptr;
    compare(
        state,
        [&](int i) {
            table.addNew();
            table.set("Codigo", "A" + code(i));
            table.set("Grupo", "001");
            table.set("Valor", rt::Currency::fromRaw(12345));
            table.set("Qtd", 1);
            table.update();
            table.edit();
            table.set("Qtd", 2);
            table.update();
        },
        [&](int i) {
            if (ins == nullptr) {
                // The layer's transaction ends first: the raw run needs the lock.
                f.database.rollback();
                f.exec("BEGIN");
                ins = f.prepare("INSERT INTO Item (Codigo, Grupo, Valor, Qtd) VALUES (?, ?, ?, ?)");
                upd = f.prepare("UPDATE Item SET Qtd = ? WHERE rowid = ?");
            }
            const std::string c = "B" + code(i);
            sqlite3_bind_text(ins, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, "001", -1, SQLITE_STATIC);
            sqlite3_bind_double(ins, 3, 1.2345);
            sqlite3_bind_int(ins, 4, 1);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            sqlite3_bind_int(upd, 1, 2);
            sqlite3_bind_int64(upd, 2, sqlite3_last_insert_rowid(f.raw));
            sqlite3_step(upd);
            sqlite3_reset(upd);
        });
    if (ins == nullptr) {
        f.database.rollback();
    } else {
        sqlite3_finalize(ins);
        sqlite3_finalize(upd);
        f.exec("ROLLBACK");
    }
}
BENCHMARK(BM_AddAndUpdate);

void BM_GroupedSum(benchmark::State& state)
{
    Fixture& f = fixture();
    const char* sql = "SELECT Grupo, sum(Valor) AS Total FROM Item GROUP BY Grupo";
    sqlite3_stmt* st = f.prepare(sql);
    compare(
        state,
        [&](int) {
            auto q = f.database.openQuery(sql);
            for (; !q.eof(); q.moveNext())
                benchmark::DoNotOptimize(q["Total"].toCurrency());
        },
        [&](int) {
            while (sqlite3_step(st) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
            sqlite3_reset(st);
        });
    sqlite3_finalize(st);
}
BENCHMARK(BM_GroupedSum)->Unit(benchmark::kMillisecond);

} // namespace
