// How long the report engine takes to render a grouped report of 100.000
// detail rows read from the shop's database, how much memory the process
// peaks at, and how that time compares with a plain SQLite query that reads
// the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "platform/db/Database.h"
#include "platform/report/ReportJob.h"

namespace fs = std::filesystem;

namespace {

constexpr int Rows = 100000;

const char* definition = R"J({
  "title": "Notas por cliente",
  "page": { "font": { "name": "Courier New", "size": 9 } },
  "tables": [ { "alias": "Nota", "location": "Nota" } ],
  "formulas": { "Aberto": "{Nota.Valor} - (if IsNull({Nota.ValorPago}) then 0 else {Nota.ValorPago})" },
  "selection": "{Nota.Baixado} = 'N'",
  "sort": [ "{Nota.Vencimento}" ],
  "groups": [ { "by": "{Nota.Cliente}",
                "header": [ [ { "x": 0, "expr": "'Cliente ' & {Nota.Cliente}", "bold": true } ] ],
                "footer": [ [ { "x": 60, "text": "Total" },
                              { "x": 120, "width": 30, "total": "sum", "of": "{@Aberto}", "format": "##,##0.00", "align": "right" } ] ] } ],
  "bands": {
    "pageHeader": [ [ { "x": 0, "special": "title" }, { "x": 150, "special": "pageNofM" } ] ],
    "detail": [ [ { "x": 0, "expr": "{Nota.Codigo}" },
                  { "x": 20, "expr": "{Nota.Vencimento}", "format": "dd/mm/yyyy" },
                  { "x": 120, "width": 30, "expr": "{@Aberto}", "format": "##,##0.00", "align": "right" } ] ],
    "reportFooter": [ [ { "x": 60, "text": "Total geral" },
                        { "x": 120, "width": 30, "total": "sum", "of": "{@Aberto}", "format": "##,##0.00", "align": "right" } ] ]
  }
})J";

// One folder with the database and the report, made once per run with a
// single INSERT ... SELECT so the set-up takes a fraction of a second.
struct Fixture {
    fs::path dir = fs::temp_directory_path() / ("bench-report-" + std::to_string(::getpid()));
    std::string database = (dir / "ArqTS.Mdb").string();
    std::string reportFile = (dir / "Notas.rpt").string();

    Fixture()
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
        db::Database d = db::Database::open(database, true);
        d.execute("CREATE TABLE Nota (Codigo VARCHAR(6), Cliente VARCHAR(6), Valor CURRENCY, "
                  "Vencimento DATETIME, Baixado VARCHAR(1), ValorPago CURRENCY)");
        d.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO Nota SELECT printf('%06d', i), printf('%06d', i % 997), (i % 5000) / 10.0 + 1, "
                  "date('2024-01-01', '+' || (i % 365) || ' days'), CASE WHEN i % 10 = 0 THEN 'S' ELSE 'N' END, "
                  "CASE WHEN i % 3 = 0 THEN 1.5 END FROM n",
                  {Rows});
        std::ofstream(reportFile) << definition;
    }
    ~Fixture()
    {
        db::Database::closeAll();
        fs::remove_all(dir);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The same rows read with SQLite alone: every column of every row.
double plainQuerySeconds()
{
    sqlite3* conn = nullptr;
    sqlite3_open_v2(fixture().database.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conn, "SELECT * FROM Nota", -1, &st, nullptr);
    long long bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += sqlite3_column_bytes(st, c);
    sqlite3_finalize(st);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(conn);
    benchmark::DoNotOptimize(bytes);
    return seconds;
}

long peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void BM_PlainSqliteQuery(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        state.SetIterationTime(plainQuerySeconds());
    state.counters["rows"] = Rows;
}
BENCHMARK(BM_PlainSqliteQuery)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GroupedReport(benchmark::State& state)
{
    fixture();
    const double query = plainQuerySeconds();
    double total = 0;
    long pages = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        report::ReportJob job;
        job.setFileName(fixture().reportFile);
        job.setDataFile(fixture().database);
        const print::PageDocument doc = job.run();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        pages = doc.pageCount();
    }
    state.counters["rows"] = Rows;
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = static_cast<double>(peakMemoryMb());
    state.counters["x_plain_query"] = total / static_cast<double>(state.iterations()) / query;
}
BENCHMARK(BM_GroupedReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
