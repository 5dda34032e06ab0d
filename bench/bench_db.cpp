// The data layer against raw SQLite doing the same work on the same file:
// seek and read, add and update (inside one transaction and each on its own),
// the ordered walk that lists and cards use, and a grouped SUM. The tables
// are a narrow one and the customers' table as the program declares it (as
// wide as a register's table gets).
//
// Fairness: each benchmark iteration is one round of a batch of operations
// through the layer followed by the same batch raw, so that the machine's
// changing load falls on both alike; the reported time is the layer's
// (manual time), `raw_ns` the raw cost per operation, and `layer_over_raw`
// the median of the rounds' ratios. The raw connection has our collation and
// functions registered, so both read the same indexes in the same order.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlFunctions.h"

namespace {

constexpr int Rows = 100000;
constexpr int Customers = 100000;

std::string code(int i, int width = 8)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*d", width, i);
    return buf;
}

std::string customerName(int i)
{
    static const char* first[] = {"Maria", "José", "João", "Ana", "Antônio", "Luíza", "Sérgio", "Cláudia"};
    static const char* last[] = {"Silva", "Araújo", "Gonçalves", "Sant'Ana", "Simões", "Brandão", "Lima", "Rocha"};
    return std::string(first[i % 8]) + " " + last[(i / 8) % 8] + " " + std::to_string(i);
}

// The file, filled once per run through one raw transaction.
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
        for (const db::TableDef& table : db::programSchema().tables())
            if (table.name == "Clientes")
                schema.add(table);
        database = db::Database::open(path_, true);
        db::ensureSchema(database, schema);

        // Opened as the layer opens its own: used by one thread, no locking per call.
        if (sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path_);
        sqlite3_busy_timeout(raw, 3000);
        db::SqlFunctions::registerOn(raw);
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
        ins = prepare("INSERT INTO Clientes (codigo, nome, endereco, bairro, cidade, uf, cep, telefone, fisica, "
                      "juridica, cpf, limitecredito, datacadastro, responsavel) VALUES (?, ?, 'Rua das Flores, 120', "
                      "'Centro', 'São Paulo', 'SP', '01000-000', '(11)5555-1234', 1, 0, '529.982.247-25', 1500.0, "
                      "'2024-03-15', 'Gerente')");
        for (int i = 1; i <= Customers; ++i) {
            const std::string c = code(i, 6), n = customerName(i);
            sqlite3_bind_text(ins, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, n.c_str(), -1, SQLITE_TRANSIENT);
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

// One round per iteration: `batch` operations through the layer, then the
// same `batch` raw. `round(i)` runs before each round (outside the timing).
void compare(benchmark::State& state, int batch, const std::function<void(int)>& layer,
             const std::function<void(int)>& raw, const std::function<void()>& beforeRound = {})
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    double rawTotal = 0;
    long long done = 0;
    int i = 0;
    for (auto _ : state) {
        if (beforeRound)
            beforeRound();
        const auto start = Clock::now();
        for (int k = 0; k < batch; ++k)
            layer(i + k);
        const auto middle = Clock::now();
        for (int k = 0; k < batch; ++k)
            raw(i + k);
        const auto end = Clock::now();
        const double layerSeconds = std::chrono::duration<double>(middle - start).count();
        const double rawSeconds = std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(layerSeconds);
        ratios.push_back(layerSeconds / rawSeconds);
        rawTotal += rawSeconds;
        done += batch;
        i += batch;
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    state.counters["layer_over_raw"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["raw_ns"] = done > 0 ? rawTotal * 1e9 / static_cast<double>(done) : 0;
    state.SetItemsProcessed(done);
}

void BM_SeekAndRead(benchmark::State& state)
{
    Fixture& f = fixture();
    auto table = f.database.openTable("Item");
    table.setIndex("Item1");
    sqlite3_stmt* st = f.prepare("SELECT * FROM Item WHERE Codigo = ?");
    compare(
        state, 1000,
        [&](int i) {
            table.seek("=", {code(i * 7919 % Rows)});
            benchmark::DoNotOptimize(table["Valor"].toCurrency());
            benchmark::DoNotOptimize(table["Qtd"].toInt());
        },
        [&](int i) {
            const std::string c = code(i * 7919 % Rows);
            sqlite3_bind_text(st, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_double(st, 2));
                benchmark::DoNotOptimize(sqlite3_column_int64(st, 3));
            }
            sqlite3_reset(st);
        });
    sqlite3_finalize(st);
}
BENCHMARK(BM_SeekAndRead)->UseManualTime();

// The customers' table: a seek by code reading the name, the city and the
// credit limit of a row of some fifty columns.
void BM_WideSeekAndRead(benchmark::State& state)
{
    Fixture& f = fixture();
    auto table = f.database.openTable("Clientes");
    table.setIndex("Cliente1");
    sqlite3_stmt* st = f.prepare("SELECT * FROM Clientes WHERE codigo = ?");
    compare(
        state, 1000,
        [&](int i) {
            table.seek("=", {code(1 + i * 7919 % Customers, 6)});
            benchmark::DoNotOptimize(table["nome"].toText());
            benchmark::DoNotOptimize(table["cidade"].toText());
            benchmark::DoNotOptimize(table["limitecredito"].toCurrency());
        },
        [&](int i) {
            const std::string c = code(1 + i * 7919 % Customers, 6);
            sqlite3_bind_text(st, 1, c.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
                benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 4))));
                benchmark::DoNotOptimize(sqlite3_column_double(st, 29));
            }
            sqlite3_reset(st);
        });
    sqlite3_finalize(st);
}
BENCHMARK(BM_WideSeekAndRead)->UseManualTime();

// The walk in name order that lists and cards make: moveNext reading two
// fields, against one raw statement stepping through the same index.
void BM_OrderedWalk(benchmark::State& state)
{
    Fixture& f = fixture();
    auto table = f.database.openTable("Clientes");
    table.setIndex("Cliente2");
    sqlite3_stmt* st = f.prepare("SELECT * FROM Clientes ORDER BY nome");
    compare(
        state, 1000,
        [&](int) {
            if (table.eof())
                table.moveFirst();
            benchmark::DoNotOptimize(table["nome"].toText());
            benchmark::DoNotOptimize(table["cidade"].toText());
            table.moveNext();
        },
        [&](int) {
            if (sqlite3_step(st) != SQLITE_ROW) {
                sqlite3_reset(st);
                sqlite3_step(st);
            }
            benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
            benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 4))));
        },
        [&] { table.moveFirst(); sqlite3_reset(st); });
    sqlite3_finalize(st);
}
BENCHMARK(BM_OrderedWalk)->UseManualTime();

// Add a row and update it. Inside a transaction (rolled back after each
// round, so the table keeps its size and the disk's flush does not hide the
// layer's cost), or each write committed on its own (the flush included, as
// a register's save pays it).
void AddAndUpdate(benchmark::State& state, bool inTransaction)
{
    Fixture& f = fixture();
    auto table = f.database.openTable("Item");
    sqlite3_stmt* ins = f.prepare("INSERT INTO Item (Codigo, Grupo, Valor, Qtd) VALUES (?, ?, ?, ?)");
    sqlite3_stmt* upd = f.prepare("UPDATE Item SET Qtd = ? WHERE rowid = ?");
    sqlite3_stmt* del = f.prepare("DELETE FROM Item WHERE Codigo >= 'A'");
    static int serial = 0;
    const int batch = inTransaction ? 500 : 20;
    compare(
        state, batch,
        [&](int i) {
            if (inTransaction && i % batch == 0)
                f.database.beginTrans();
            table.addNew();
            table.set("Codigo", "A" + code(++serial));
            table.set("Grupo", "001");
            table.set("Valor", rt::Currency::fromRaw(12345));
            table.set("Qtd", 1);
            table.update();
            table.edit();
            table.set("Qtd", 2);
            table.update();
            if (inTransaction && i % batch == batch - 1)
                f.database.rollback();
        },
        [&](int i) {
            if (inTransaction && i % batch == 0)
                f.exec("BEGIN IMMEDIATE");
            const std::string c = "B" + code(++serial);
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
            if (inTransaction && i % batch == batch - 1)
                f.exec("ROLLBACK");
        });
    if (!inTransaction) {
        sqlite3_step(del);
        sqlite3_reset(del);
    }
    sqlite3_finalize(ins);
    sqlite3_finalize(upd);
    sqlite3_finalize(del);
}
void BM_AddAndUpdateInTransaction(benchmark::State& state)
{
    AddAndUpdate(state, true);
}
void BM_AddAndUpdateCommitted(benchmark::State& state)
{
    AddAndUpdate(state, false);
}
BENCHMARK(BM_AddAndUpdateInTransaction)->UseManualTime();
BENCHMARK(BM_AddAndUpdateCommitted)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GroupedSum(benchmark::State& state)
{
    Fixture& f = fixture();
    const char* sql = "SELECT Grupo, sum(Valor) AS Total FROM Item GROUP BY Grupo";
    sqlite3_stmt* st = f.prepare(sql);
    compare(
        state, 1,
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
BENCHMARK(BM_GroupedSum)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
