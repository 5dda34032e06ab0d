/*
 * Runs report jobs from report file to finished pages against a temporary shop folder. The fixture
 * creates the database, fills it with a few notes and customers and installs the shipped report
 * files; a test then sets slots, selection or data file on a job and runs it. Outcomes are read as
 * text lines, detail counts, exported files or error numbers. The expected figures all rest on the
 * rows inserted in SetUp and on the fixed print time, so a change to either means working them out
 * again. Each test gets its own folder, which is removed after the database connections are
 * closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/report/CsvRenderer.h"
#include "platform/report/Error.h"
#include "platform/report/Exporter.h"
#include "platform/report/Formula.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "platform/report/TextRenderer.h"

namespace fs = std::filesystem;
using db::FieldType;

namespace {

// A shop folder: the database with the tables the two shipped reports read,
// and the shipped report files installed beside it.
struct ShopFolder : ::testing::Test {
    fs::path dir;
    std::string database;

    void SetUp() override
    {
        // Process id and test name together keep tests that run at the same time in separate
        // folders.
        dir = fs::temp_directory_path() /
              ("report-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers must go first: installMissing keeps files it finds, so an old report copy
        // would otherwise be used in place of the shipped one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        database = (dir / "ArqTS.Mdb").string();
        db::Database d = db::Database::open(database, true);
        db::Schema schema;
        schema.add({"Nota",
                    {{"Codigo", FieldType::Text, 6},
                     {"Cliente", FieldType::Text, 6},
                     {"Valor", FieldType::Currency},
                     {"Vencimento", FieldType::DateTime},
                     {"NParcela", FieldType::Integer},
                     {"QParcela", FieldType::Integer},
                     {"Juros", FieldType::Currency},
                     {"Baixado", FieldType::Text, 1},
                     {"ValorPago", FieldType::Currency}},
                    {}});
        schema.add({"Clientes",
                    {{"Codigo", FieldType::Text, 6},    {"Nome", FieldType::Text, 40},
                     {"Endereco", FieldType::Text, 50}, {"Bairro", FieldType::Text, 30},
                     {"Cidade", FieldType::Text, 45},   {"Uf", FieldType::Text, 2},
                     {"Cep", FieldType::Text, 11},      {"Telefone", FieldType::Text, 13},
                     {"Celular", FieldType::Text, 13},  {"Fax", FieldType::Text, 9},
                     {"Juridica", FieldType::Boolean},  {"Cnpj", FieldType::Text, 18},
                     {"Inscricao", FieldType::Text, 20}, {"Razao", FieldType::Text, 40},
                     {"Cpf", FieldType::Text, 14},      {"Rg", FieldType::Text, 20},
                     {"LimiteCredito", FieldType::Currency}, {"Email", FieldType::Text, 30},
                     {"DataCadastro", FieldType::DateTime}},
                    {}});
        schema.add({"Parametros", {{"Titulo", FieldType::Text, 25}}, {}});
        db::ensureSchema(d, schema);

        // The parse result is dereferenced unchecked, so the amounts must be well formed, with a
        // decimal comma and points for thousands.
        const auto money = [](const char* t) { return rt::Value(*rt::Currency::parse(t)); };
        const auto day = [](int y, int m, int dd) { return rt::Value(rt::Date(y, m, dd)); };
        const std::string nota =
            "INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, NParcela, QParcela, Juros, Baixado, ValorPago) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The five notes cover the cases of the overdue report: two due on 01/03, one due on 20/03
        // after the print date, one already settled, and one due on the print date itself, 12/03.
        // With the period ending on 12/03 the report lists 000001, 000002 and 000005.
        d.execute(nota, {"000001", "000001", money("100,00"), day(2024, 3, 1), 2, 3, money("2,00"), "N", rt::Value()});
        // Partly paid and with null interest: the report shows the interest as 0,00 and the
        // balance as 250,50 - 50,00 = 200,50.
        d.execute(nota, {"000002", "000002", money("250,50"), day(2024, 3, 1), 1, 2, rt::Value(), "N", money("50,00")});
        d.execute(nota, {"000003", "000001", money("80,00"), day(2024, 3, 20), 3, 3, rt::Value(), "N", rt::Value()});
        // Due within the period but marked "S" in Baixado, so the report has to leave it out.
        d.execute(nota, {"000004", "000002", money("300,00"), day(2024, 2, 10), 2, 2, rt::Value(), "S", money("300,00")});
        d.execute(nota, {"000005", "000003", money("40,00"), day(2024, 3, 12), 1, 1, rt::Value(), "N", rt::Value()});
        const std::string cliente =
            "INSERT INTO Clientes (Codigo, Nome, Endereco, Bairro, Cidade, Uf, Cep, Telefone, Juridica, Cpf, Rg, Cnpj, "
            "Inscricao, Razao, LimiteCredito, DataCadastro) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The customer with the last name in the alphabet goes in first. The listing in the order
        // 000001, 000002, 000003 therefore can't come from the order of insertion.
        d.execute(cliente, {"000003", "Carla Lima", "Rua B, 20", "Centro", "Curitiba", "PR", "080.000-000",
                            "(41)3333-4444", false, "123.456.789-09", "1234567", rt::Value(), rt::Value(), rt::Value(),
                            money("1.500,00"), day(2023, 5, 2)});
        d.execute(cliente, {"000001", "Ana Souza", "Rua A, 10", "Batel", "Curitiba", "PR", "080.000-001",
                            "(41)3333-0001", false, "111.444.777-35", "7654321", rt::Value(), rt::Value(), rt::Value(),
                            rt::Value(), day(2022, 1, 10)});
        // The one row with Juridica set. It has Cnpj, Inscricao and Razao but no Cpf or Rg, and
        // the customer listing is expected to print the company line for it.
        d.execute(cliente, {"000002", "Bruno D'Ávila", "Av. C, 300", "Água Verde", "Curitiba", "PR", "080.000-002",
                            "(41)3333-0002", true, rt::Value(), rt::Value(), "11.222.333/0001-81", "9012345",
                            "D'Ávila Comércio Ltda", money("10.000,00"), day(2021, 7, 15)});
        // This title comes out as the first line of the report's page heading.
        d.execute("INSERT INTO Parametros (Titulo) VALUES (?)", {"Loja Modelo"});

        // The tests work on copies in the temporary folder, so they can edit or delete report
        // files without touching the source tree.
        report::ReportFiles::installMissing(dir.string(), std::string(DOLVEX_SOURCE_DIR) + "/reportfiles");
    }

    void TearDown() override
    {
        // Connections are closed before their file is deleted, so none is carried over into the
        // next test.
        db::Database::closeAll();
        fs::remove_all(dir);
    }

    report::ReportJob job(const std::string& file) const
    {
        report::ReportJob j;
        j.setFileName((dir / file).string());
        j.setDataFile(database);
        // The heading, the default period and the days overdue follow the print time, so it is
        // fixed here: a note due on 01/03 is 11 days late on 12/03. A test that needs another day
        // sets it again.
        j.setPrintTime(rt::DateTime(rt::Date(2024, 3, 12), 9, 30, 0));
        return j;
    }

    static std::vector<std::string> text(const print::PageDocument& doc, int page = 0)
    {
        return report::TextRenderer(doc).pageLines(page);
    }

    // Returns the number of the report error, or 0 when the run succeeds, which lets case tables
    // use 0 for "no error". An exception of another type is not caught and fails the test.
    static int failure(report::ReportJob& j)
    {
        try {
            j.run();
        } catch (const report::Error& e) {
            return e.number();
        }
        return 0;
    }
};

// Binary mode keeps line ends as written, which the CSV comparison needs for its "\r\n". A file
// that can't be opened reads as an empty string.
std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The reduced menu's preview: all overdue open notes, up to today.
TEST_F(ShopFolder, OverdueNotesAsTheReducedMenuAsksForThem)
{
    auto j = job("RNotaA.rpt");
    j.setTitle("Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.");
    j.setFormula(0, "DataInicial = Date(1900, 01, 01)");
    j.setFormula(1, "DataFinal = Date(2024, 03, 12)");
    const print::PageDocument doc = j.run();
    // Stops the test here if there is no page, since the text of page 0 is read below.
    ASSERT_EQ(doc.pageCount(), 1);
    // The last column is value less paid plus interest: 100,00 - 0,00 + 2,00 = 102,00. The first
    // due date adds up to 102,00 + 200,50 = 302,50, and with the 40,00 of the second the grand
    // total is 342,50. The group order and the blank lines are part of the check.
    const std::vector<std::string> expected = {
        "Loja Modelo                                                                      Emissão: 12/03/2024",
        "Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.                  Página 1 de 1",
        "Vencimentos de 01/01/1900 a 12/03/2024",
        "",
        "Nota    Parc. Cliente Nome                           Valor         Pago         Juros      A receber",
        "",
        "",
        "",
        "Vencimento: 01/03/2024 11 dia(s) de atraso",
        "000001  2/3   000001  Ana Souza                     100,00         0,00          2,00         102,00",
        "000002  1/2   000002  Bruno D'Ávila                 250,50        50,00          0,00         200,50",
        "                      Total do vencimento           350,50        50,00          2,00         302,50",
        "Vencimento: 12/03/2024 vence hoje",
        "000005  1/1   000003  Carla Lima                     40,00         0,00          0,00          40,00",
        "                      Total do vencimento            40,00         0,00          0,00          40,00",
        "",
        "",
        "Notas:          3     Total geral                   390,50        50,00          2,00         342,50",
    };
    EXPECT_EQ(text(doc), expected);
}

// Without formula slots the report's own defaults apply: 1900 to today.
TEST_F(ShopFolder, DefaultPeriodRunsUpToToday)
{
    auto j = job("RNotaA.rpt");
    // On 25/03 the note due on 20/03 is overdue too, so the four open notes are counted.
    j.setPrintTime(rt::DateTime(rt::Date(2024, 3, 25), 8, 0, 0));
    EXPECT_EQ(j.execute().detailCount, 4);
    // The same job runs again with a later start, which drops the two notes due on 01/03 and
    // leaves those of 12/03 and 20/03.
    j.setFormula(0, "DataInicial = Date(2024, 03, 05)");
    EXPECT_EQ(j.execute().detailCount, 2);
}

TEST_F(ShopFolder, CustomersAlphabeticallyAndOne)
{
    struct Case {
        std::string selection;
        std::vector<std::string> codes;
    };
    // An empty selection means all customers. The last case carries a quote within the code;
    // escaped, it is compared as plain text, matches nobody and gives an empty listing rather than
    // an error.
    const Case cases[] = {
        {"", {"000001", "000002", "000003"}},
        {"{Clientes.Codigo} = '000002'", {"000002"}},
        {"{Clientes.Codigo} = '" + report::Formula::escape("00'0") + "'", {}},
    };
    for (const Case& c : cases) {
        auto j = job("LClieA.rpt");
        j.setTitle("Listagem Analítica de Clientes");
        j.setSelectionFormula(c.selection);
        const print::PageDocument doc = j.run();
        std::vector<std::string> codes;
        // Only the first line of a customer starts with a digit 0; its detail lines are indented.
        // The six characters taken from it are the code.
        for (const std::string& line : text(doc))
            if (line.size() > 6 && line[0] == '0')
                codes.push_back(line.substr(0, 6));
        EXPECT_EQ(codes, c.codes) << c.selection;
    }
    auto j = job("LClieA.rpt");
    j.setSelectionFormula("{Clientes.Codigo} = '000002'");
    const auto lines = text(j.run());
    // Null columns such as Celular, Fax and Email leave just their labels.
    const std::vector<std::string> expected = {
        "        Endereço: Av. C, 300 - Água Verde",
        "        Cidade..: Curitiba/PR   CEP: 080.000-002",
        "        Fone....: (41)3333-0002   Celular:    Fax:",
        "        CNPJ....: 11.222.333/0001-81   Inscrição: 9012345   Razão: D'Ávila Comércio Ltda",
        "        Limite..: 10.000,00   E-mail:",
    };
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("000002"); });
    // Five more lines must follow the customer's first line before the range from first + 1 up to
    // first + 6 is copied.
    ASSERT_LT(first + 5, lines.end());
    EXPECT_TRUE(first->starts_with("000002  Bruno D'Ávila")) << *first;
    EXPECT_TRUE(first->ends_with("Cadastro: 15/07/2021")) << *first;
    EXPECT_EQ(std::vector<std::string>(first + 1, first + 6), expected);
    EXPECT_EQ(lines.back(), "Total de clientes:       1");
}

// A slot naming a formula the report lacks is 20510, which the host's retry
// of its own slot 20 rests on; a slot for a formula it has replaces it.
TEST_F(ShopFolder, FormulaSlots)
{
    struct Case {
        int slot;
        const char* text;
        int error;
    };
    // Names match without regard to letter case, as "datainicial" shows. A date that doesn't exist
    // and a missing "=" both end as FormulaError, and empty text leaves the slot without effect.
    const Case cases[] = {
        {20, "Titulo = ''", report::err::UnknownFormula},
        {0, "datainicial = Date(2024, 03, 02)", 0},
        {3, "Nada = 1", report::err::UnknownFormula},
        {1, "DataFinal = Date(2024, 02, 30)", report::err::FormulaError},
        {1, "DataFinal Date(2024, 03, 01)", report::err::FormulaError},
        {1, "", 0},
    };
    for (const Case& c : cases) {
        auto j = job("RNotaA.rpt");
        // setFormula stands outside the helper that catches errors, so a bad slot must be accepted
        // here and reported only by the run.
        j.setFormula(c.slot, c.text);
        EXPECT_EQ(failure(j), c.error) << c.text;
    }
    auto j = job("RNotaA.rpt");
    j.setFormula(20, "Titulo = ''");
    // Empty text withdraws what the slot held. Were the first text still in force, the run would
    // end in UnknownFormula, as in the first case above.
    j.setFormula(20, "");
    EXPECT_EQ(failure(j), 0);
}

TEST_F(ShopFolder, ErrorsHaveTheirNumbers)
{
    {
        auto j = job("Inexistente.rpt");
        EXPECT_EQ(failure(j), report::err::FileNotFound);
    }
    {
        auto j = job("RNotaA.rpt");
        // A data file that doesn't exist has to be an error; the run must not go on with a new,
        // empty database.
        j.setDataFile((dir / "Outro.Mdb").string());
        EXPECT_EQ(failure(j), report::err::DatabaseError);
    }
    {
        std::ofstream(dir / "Quebrado.rpt") << "{\n  \"title\": \"x\",\n  \"tables\": [ { \"alias\": \"Nota\" } \n}\n";
        auto j = job("Quebrado.rpt");
        try {
            j.run();
            ADD_FAILURE();
        } catch (const report::Error& e) {
            EXPECT_EQ(e.number(), report::err::BadDefinition);
            EXPECT_NE(e.text().find("Quebrado.rpt:4:1"), std::string::npos) << e.what();
        }
    }
    {
        // Well-formed JSON, but the database has no such table; this counts as an unknown field,
        // not as a bad definition.
        std::ofstream(dir / "SemTabela.rpt") << R"({ "tables": [ { "alias": "Vendas" } ] })";
        auto j = job("SemTabela.rpt");
        EXPECT_EQ(failure(j), report::err::UnknownField);
    }
    {
        std::ofstream(dir / "Celula.rpt")
            << "{\n \"tables\": [ { \"alias\": \"Nota\" } ],\n \"bands\": { \"detail\": [ [ { \"x\": 1 } ] ] }\n}\n";
        auto j = job("Celula.rpt");
        try {
            j.run();
            ADD_FAILURE();
        } catch (const report::Error& e) {
            EXPECT_EQ(e.number(), report::err::BadDefinition);
            EXPECT_NE(e.text().find("Celula.rpt:3:27"), std::string::npos) << e.what();
        }
    }
}

// Damaged or hostile input fails as a report error, naming what it found,
// never as another exception: a number a double cannot hold in the report
// file, a database name longer than the file system takes, an amount stored
// beyond what money can hold.
TEST_F(ShopFolder, DamagedInputIsAReportErrorNamingWhatItFound)
{
    std::ofstream(dir / "Margem.rpt") << "{\n \"page\": { \"margins\": { \"left\": 1e999 } },\n"
                                         " \"tables\": [ { \"alias\": \"Nota\" } ]\n}\n";
    std::ofstream(dir / "NomeLongo.rpt") << R"({ "tables": [ { "alias": "Nota", "database": ")" +
                                                std::string(5000, 'x') + R"(.Mdb" } ] })";
    std::ofstream(dir / "Valores.rpt")
        << R"({ "tables": [ { "alias": "Nota" } ],
                "bands": { "detail": [ [ { "x": 0, "expr": "{Nota.Valor}" } ] ] } })";
    struct Case {
        const char* file;
        bool ownDataFile;   // the job names no data file: the report's own
        int number;
        // A piece of text the message must contain, so that the person can tell which file,
        // database or column is at fault.
        const char* named;
    };
    const Case cases[] = {
        {"Margem.rpt", false, report::err::BadDefinition, "Margem.rpt:2:"},
        {"NomeLongo.rpt", true, report::err::DatabaseError, "xxxxx.Mdb"},
        {"Valores.rpt", false, report::err::DatabaseError, "Valor"},
    };
    // Written as an SQL literal, since the value can't be built as an rt::Currency first.
    // Valores.rpt sets no selection, so its run does reach this row.
    db::Database::open(database).execute("UPDATE Nota SET Valor = 1e300 WHERE Codigo = '000003'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto j = job(c.file);
        // Without this the job's data file would be used and the long name in the report never
        // tried.
        if (c.ownDataFile)
            j.setDataFile("");
        try {
            j.run();
            ADD_FAILURE() << "no error";
        } catch (const report::Error& e) {
            EXPECT_EQ(e.number(), c.number) << e.what();
            EXPECT_NE(e.text().find(c.named), std::string::npos) << e.what();
        }
    }
}

// Report file names are found without regard to letter case, and so is the
// database the report names beside itself when no DataFile is given.
TEST_F(ShopFolder, NamesIgnoreLetterCase)
{
    auto j = job("rnotaa.RPT");
    j.setDataFile("");
    // The report still names the database in its old spelling, so the run succeeds only if the
    // search beside the report ignores case.
    fs::rename(dir / "ArqTS.Mdb", dir / "arqts.mdb");
    EXPECT_EQ(j.execute().detailCount, 3);
    // The result carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(report::ReportFiles::find((dir / "lcliea.rpt").string()), (dir / "LClieA.rpt").string());
    EXPECT_FALSE(report::ReportFiles::find((dir / "LClieB.rpt").string()));
}

// Shipped files are copied only when missing: a shop's edited copy stays.
TEST_F(ShopFolder, InstallingKeepsTheShopsCopies)
{
    const std::string shipped = std::string(DOLVEX_SOURCE_DIR) + "/reportfiles";
    // SetUp has already installed the files, so a second call finds nothing to copy.
    EXPECT_TRUE(report::ReportFiles::installMissing(dir.string(), shipped).empty());
    fs::remove(dir / "LClieA.rpt");
    // The edited copy differs from the shipped name only in letter case, and the shipped one is
    // removed after it. Only the lower-case file remains, and the installer must take it as
    // present. This needs a file system that tells the two names apart; elsewhere the removal
    // would delete the edited copy.
    std::ofstream(dir / "rnotaa.rpt") << "edited";
    fs::remove(dir / "RNotaA.rpt");
    const auto copied = report::ReportFiles::installMissing(dir.string(), shipped);
    EXPECT_EQ(copied, std::vector<std::string>{"LClieA.rpt"});
    EXPECT_EQ(slurp(dir / "rnotaa.rpt"), "edited");
}

// An instance copy renders the same pages again without the database.
TEST_F(ShopFolder, InstanceCopyRendersWithoutTheDatabase)
{
    auto j = job("RNotaA.rpt");
    j.setTitle("Notas vencidas");
    j.setFormula(1, "DataFinal = Date(2024, 03, 12)");
    // Leaves out the note of customer 000003, so two of the three notes due by 12/03 remain.
    j.setSelectionFormula("{Nota.Cliente} <> '000003'");
    j.setConnect("UID=ana;PWD=segredo");
    const auto out = j.execute();
    const fs::path copy = dir / "2024-03-12-000 RNotaA.rpt";
    report::Exporter::writeInstance(out.instance, copy.string());
    // The connect string was given to the job, but its password must not end up in the instance
    // file.
    EXPECT_EQ(slurp(copy).find("segredo"), std::string::npos);
    // With the connections closed and the file gone, the second job can draw only on what the copy
    // holds.
    db::Database::closeAll();
    fs::remove(dir / "ArqTS.Mdb");

    // Only the file name is set: title, slots, selection and print time are not given again, so
    // identical pages show that the copy brings its own.
    report::ReportJob again;
    again.setFileName(copy.string());
    const print::PageDocument doc = again.run();
    EXPECT_EQ(doc.dump(), out.document.dump());
    EXPECT_EQ(again.execute().detailCount, 2);
}

// The text export is a layout and keeps a long name cut to its column; the
// CSV export is the report's data and carries it whole.
TEST_F(ShopFolder, ExportsTextAndCsv)
{
    const std::string longName = "Carla Lima de Albuquerque Figueiredo Neta";
    // The name is changed in the database before the run, so both exports come from the same
    // document and differ only in how they treat it.
    db::Database::open(database).execute("UPDATE Clientes SET Nome = ? WHERE Codigo = '000003'", {longName});
    auto j = job("RNotaA.rpt");
    j.setFormula(1, "DataFinal = Date(2024, 03, 12)");
    const print::PageDocument doc = j.run();
    report::Exporter::writeCsv(doc, (dir / "notas.csv").string());
    // Just the detail rows are written, without headings or totals. Semicolons part the fields,
    // which leaves the decimal comma free, and each row ends in "\r\n".
    EXPECT_EQ(slurp(dir / "notas.csv"),
              "000001;2/3;000001;Ana Souza;100,00;0,00;2,00;102,00\r\n"
              "000002;1/2;000002;Bruno D'Ávila;250,50;50,00;0,00;200,50\r\n"
              "000005;1/1;000003;" + longName + ";40,00;0,00;0,00;40,00\r\n");
    report::Exporter::writeText(doc, (dir / "notas.txt").string());
    const std::string plain = slurp(dir / "notas.txt");
    EXPECT_EQ(plain, report::TextRenderer(doc).render());
    // The whole name must be absent and its beginning present, which shows that it was cut and not
    // dropped.
    EXPECT_EQ(plain.find(longName), std::string::npos);
    EXPECT_NE(plain.find("Carla Lima"), std::string::npos);
    // The folder "nao" doesn't exist, and the writer has to report that rather than lose the
    // export silently.
    EXPECT_THROW(report::Exporter::writeText(doc, (dir / "nao" / "existe.txt").string()), report::Error);
}
