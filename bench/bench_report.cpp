// How long the report engine takes to render a grouped report of 100.000
// detail rows read from the shop's database, how much memory the process
// peaks at, and how that time compares with a plain SQLite query that reads
// the same rows: first over one narrow table holding exactly the rows
// printed, then with the shipped report files over the generated shop.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>
#include "bench/shop/BenchShop.h"
#include "platform/db/Database.h"
#include "platform/report/Formula.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "platform/runtime/Format.h"
#include "reports/SalesReportDialog.h"
#include "platform/db/SqlFunctions.h"

extern char** environ;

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

// Reads every row `sql` gives with SQLite alone, through a fresh read-only
// connection, touching every column; returns the seconds it took.
double sqliteReadSeconds(const std::string& file, const std::string& sql, const std::vector<std::string>& params,
                         long& rows)
{
    sqlite3* conn = nullptr;
    sqlite3_open_v2(file.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
    db::SqlFunctions::registerOn(conn);   // the file's text is declared in our collation
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conn, sql.c_str(), -1, &st, nullptr);
    for (std::size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
    long long bytes = 0;
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += sqlite3_column_bytes(st, c);
    }
    sqlite3_finalize(st);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(conn);
    benchmark::DoNotOptimize(bytes);
    return seconds;
}

// The same rows read with SQLite alone: every column of every row.
double plainQuerySeconds()
{
    long rows = 0;
    return sqliteReadSeconds(fixture().database, "SELECT * FROM Nota", {}, rows);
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

// ---------------------------------------------------------------------------
// The shipped report files over the generated shop.
//
// Each run of a report happens in a child process (this program started
// again with --run-report), so the resident set's high-water mark it reports
// belongs to that one report and to nothing run before it in this process.
// The child times the run itself and prints its figures on one line.

namespace {

// The sales report by period over the last 58 days of the shop, as the period
// dialog hands it over (about 100.000 lines at the large shop); the reduced
// menu's automatic preview of every overdue open note; and one sale's receipt,
// as the sale's printouts ask for it: four lines at any size of shop.
enum class Case { SalesOfAPeriod, OverdueNotesOnTheMenu, SaleReceipt };

constexpr int PeriodDays = 58;

const char* caseName(Case c)
{
    switch (c) {
    case Case::SalesOfAPeriod: return "SalesOfAPeriod";
    case Case::OverdueNotesOnTheMenu: return "OverdueNotesOnTheMenu";
    case Case::SaleReceipt: return "SaleReceipt";
    }
    return "";
}

rt::Date periodStart()
{
    return bench::ShopToday().addDays(-(PeriodDays - 1));
}

// The job as the window that prints the report builds it; `sale` is the
// receipt's sale code.
report::ReportJob makeJob(Case c, const fs::path& shop, const std::string& sale)
{
    const std::string folder = report::ReportFiles::shippedFolder() + "/";
    report::ReportJob job;
    job.setPrintTime(rt::DateTime(bench::ShopToday(), 9));
    switch (c) {
    case Case::SalesOfAPeriod:
        job.setFileName(folder + "RVendaA.rpt");
        job.setTitle("Relatório Analítico de Vendas. De " + rt::Format(rt::Value(periodStart()), "dd/mm/yyyy") +
                     " a " + rt::Format(rt::Value(bench::ShopToday()), "dd/mm/yyyy") + ".");
        job.setFormula(0, reports::SalesReportDialog::DateFormula("DataInicial", periodStart()));
        job.setFormula(1, reports::SalesReportDialog::DateFormula("DataFinal", bench::ShopToday()));
        break;
    case Case::OverdueNotesOnTheMenu:
        // As the reduced menu's timer opens it (the host's title slot is
        // refused by this report before any row is read, so it is left out).
        job.setFileName(folder + "RNotaA.rpt");
        job.setTitle("Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.");
        job.setFormula(0, "DataInicial = Date(1900, 01, 01)");
        job.setFormula(1, "DataFinal = Date(" + rt::Format(rt::Value(bench::ShopToday()), "yyyy, mm, dd") + ")");
        break;
    case Case::SaleReceipt:
        job.setFileName(folder + "Relvenda.rpt");
        job.setTitle("Comprovante de Venda mercantil.");
        job.setSelectionFormula("{VendaItens.Codigo}= " + report::Formula::quote(sale));
        break;
    }
    // The program keeps the report files beside the database, where every
    // table finds it; here each table is pointed at the shop's file instead.
    const std::size_t tables = job.open().tables.size();
    for (std::size_t i = 0; i < tables; ++i)
        job.setDataFiles(static_cast<int>(i), (shop / "ArqTS.Mdb").string());
    return job;
}

// The same rows as the report prints them (its fields, its joins, its
// order) read with SQLite alone; none for the receipt, which is too small
// for the comparison to mean anything.
struct PlainRead {
    std::string sql;
    std::vector<std::string> params;
};

std::optional<PlainRead> plainRead(Case c)
{
    const auto iso = [](const rt::Date& d) { return rt::Format(rt::Value(d), "yyyy-mm-dd"); };
    switch (c) {
    case Case::SalesOfAPeriod:
        return PlainRead{
            "SELECT VendaItens.Codigo, VendaItens.Item, VendaItens.Quantidade, VendaItens.ValorUnitario, "
            "VendaItens.ValorTotal, Venda.Data, Venda.Hora, Venda.Vendedor, Venda.Cliente, Venda.SubTotal, "
            "Venda.Acrescimos, Venda.Descontos, Venda.Total, Venda.DescParcelas, Produto.Produto, Clientes.Nome, "
            "Vendedor.Nome FROM VendaItens INNER JOIN Venda ON VendaItens.Codigo = Venda.Codigo "
            "LEFT JOIN Produto ON VendaItens.Item = Produto.Codigo LEFT JOIN Clientes ON Venda.Cliente = "
            "Clientes.Codigo LEFT JOIN Vendedor ON Venda.Vendedor = Vendedor.Codigo "
            "WHERE Venda.Data >= ? AND Venda.Data <= ? ORDER BY VendaItens.Codigo, VendaItens.Item",
            {iso(periodStart()), iso(bench::ShopToday())}};
    case Case::OverdueNotesOnTheMenu:
        return PlainRead{"SELECT Nota.Codigo, Nota.Cliente, Nota.Valor, Nota.Vencimento, Nota.ValorPago, Nota.Juros, "
                         "Nota.NParcela, Nota.QParcela, Clientes.Nome FROM Nota LEFT JOIN Clientes ON Nota.Cliente = "
                         "Clientes.Codigo WHERE Nota.Baixado = 'N' AND Nota.Vencimento >= '1900-01-01' AND "
                         "Nota.Vencimento <= ? ORDER BY Nota.Vencimento, Nota.Codigo",
                         {iso(bench::ShopToday())}};
    case Case::SaleReceipt:
        return std::nullopt;
    }
    return std::nullopt;
}

double plainReadSeconds(const fs::path& shop, const PlainRead& read, long& rows)
{
    return sqliteReadSeconds((shop / "ArqTS.Mdb").string(), read.sql, read.params, rows);
}

// The first sale of the shop with exactly four lines.
std::string receiptSale(const fs::path& shop)
{
    sqlite3* conn = nullptr;
    sqlite3_open_v2((shop / "ArqTS.Mdb").string().c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
    db::SqlFunctions::registerOn(conn);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conn, "SELECT Codigo FROM VendaItens GROUP BY Codigo HAVING COUNT(*) = 4 ORDER BY Codigo LIMIT 1",
                       -1, &st, nullptr);
    std::string code;
    if (sqlite3_step(st) == SQLITE_ROW)
        code = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(conn);
    return code;
}

// A line of /proc/self/status ("VmHWM:", "VmRSS:") in kB.
long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::strlen(key));
    return 0;
}

// What one run in the child reports.
struct ChildRun {
    double seconds = 0;
    double firstPageSeconds = 0;
    long lines = 0;
    long pages = 0;
    long peakKb = 0;     // the child's resident high-water mark
    long beforeKb = 0;   // its resident set just before the run
};

// The child's side: one run, its figures on stdout.
int runInChild(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    Case c = Case::SalesOfAPeriod;
    for (Case k : {Case::SalesOfAPeriod, Case::OverdueNotesOnTheMenu, Case::SaleReceipt})
        if (std::strcmp(argv[2], caseName(k)) == 0)
            c = k;
    report::ReportJob job = makeJob(c, argv[3], argc > 4 ? argv[4] : "");
    ChildRun r;
    r.beforeKb = statusKb("VmRSS:");
    // As the preview runs it: the first page as soon as it exists, then the
    // rest a few pages at a time, every page held as the preview holds them.
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<report::ReportJob::Progress> progress = job.start();
    std::vector<print::Page> pages;
    bool ended = progress->advance(1);
    auto taken = progress->takePages();
    r.firstPageSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (;;) {
        pages.insert(pages.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
        if (ended)
            break;
        ended = progress->advance(50);
        taken = progress->takePages();
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKb = statusKb("VmHWM:");
    r.lines = progress->detailCount();
    r.pages = static_cast<long>(pages.size());
    std::printf("%.6f %.6f %ld %ld %ld %ld\n", r.seconds, r.firstPageSeconds, r.lines, r.pages, r.peakKb,
                r.beforeKb);
    db::Database::closeAll();
    return 0;
}

// The parent's side: starts this program again for one run and reads its line.
ChildRun runChild(Case c, const fs::path& shop, const std::string& sale)
{
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string folder = shop.string();
    std::vector<char*> args{const_cast<char*>(self.c_str()), const_cast<char*>("--run-report"),
                            const_cast<char*>(caseName(c)), const_cast<char*>(folder.c_str()),
                            const_cast<char*>(sale.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned == 0)
        ::waitpid(pid, &status, 0);
    ChildRun r;
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %lf %ld %ld %ld %ld", &r.seconds, &r.firstPageSeconds, &r.lines, &r.pages,
                    &r.peakKb, &r.beforeKb) != 6)
        throw std::runtime_error(std::string("the report run of ") + caseName(c) + " failed");
    return r;
}

void ShopReport(benchmark::State& state, Case c, const bench::ShopSize& size)
{
    const fs::path shop = bench::GeneratedShop(size);
    const std::string sale = c == Case::SaleReceipt ? receiptSale(shop) : std::string();
    const std::optional<PlainRead> read = plainRead(c);
    double total = 0, firstPage = 0, plain = 0;
    long peakKb = 0, reportKb = 0, plainRows = 0;
    ChildRun last;
    for (auto _ : state) {
        try {
            last = runChild(c, shop, sale);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.SetIterationTime(last.seconds);
        total += last.seconds;
        firstPage += last.firstPageSeconds;
        peakKb = std::max(peakKb, last.peakKb);
        reportKb = std::max(reportKb, last.peakKb - last.beforeKb);
        // Taken right after each run, so the machine's load falls on both alike.
        if (read)
            plain += plainReadSeconds(shop, *read, plainRows);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(last.lines);
    state.counters["pages"] = static_cast<double>(last.pages);
    state.counters["first_page_ms"] = firstPage / n * 1000;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
    state.counters["run_MB"] = static_cast<double>(reportKb) / 1024;
    if (read) {
        state.counters["plain_rows"] = static_cast<double>(plainRows);
        state.counters["plain_sql_ms"] = plain / n * 1000;
        state.counters["x_plain_sql"] = total / plain;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--run-report") == 0)
        return runInChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const bench::ShopSize& size : bench::BenchSizes())
        for (Case c : {Case::SalesOfAPeriod, Case::OverdueNotesOnTheMenu, Case::SaleReceipt})
            benchmark::RegisterBenchmark((std::string(caseName(c)) + "/" + size.name()).c_str(),
                                         [c, size](benchmark::State& state) { ShopReport(state, c, size); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                // The receipt is the size comparison: enough runs at both sizes
                // to see past one slow start.
                ->Iterations(c == Case::SaleReceipt ? 5 : size.notes >= bench::LargeShop.notes ? 1 : 3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
