/*
 * Gives each test its own database on disk, fills it on request and removes it afterwards. SetUp
 * points the shared directory variable at a new folder before it opens the database and creates
 * the tables, and TearDown lets go of every handle before it deletes that folder. The add helpers
 * insert rows with plain SQL instead of going through the program's windows. What a test wrote can
 * be read back through rows(), which flattens a query into comparable strings.
 */
#include "CoreDatabaseFixture.h"

#include <unistd.h>

#include "core/ShopDay.h"
#include "platform/runtime/Clock.h"

namespace coretest {

namespace {

// Amounts are written as the program writes them, as money; text that is no
// number stays text.
rt::Value Money(const rt::Value& amount)
{
    if (amount.isText())
        if (auto parsed = rt::Currency::parse(std::get<std::string>(amount.storage())))
            return *parsed;
    // Null is not text, so an omitted paid amount or interest reaches the insert as null and not
    // as zero.
    return amount;
}

} // namespace

void CoreDatabase::SetUp()
{
    // The counter keeps tests of one process apart and the process id keeps parallel runs apart:
    // the second test of process 4711 uses dolvex-core-4711-2.
    static int serial = 0;
    folder = std::filesystem::temp_directory_path() /
             ("dolvex-core-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    // Process ids are reused, so a run that was killed may have left a folder of this very name
    // with old data in it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    d.start<FrmTeste>();
    core::ResetGlobals();
    // Set after the reset, so that the reset cannot undo it, and before the open below, which asks
    // DatabasePath for the file's place.
    core::DatabaseDirectory = folder.string();
    database = db::Database::open(core::DatabasePath(), true);
    db::ensureSchema(database, db::programSchema());
}

void CoreDatabase::TearDown()
{
    // The shared variables may hold a handle to the same database, as core::AppDatabase does in
    // some tests, so they are cleared first, then the member, then whatever is still open. Only
    // then are the files deleted.
    core::ResetGlobals();
    database = db::Database();
    db::Database::closeAll();
    std::filesystem::remove_all(folder);
}

// Only a last upkeep of 14/03/2024, the day before the fixture's today, also adds the EstacaoData
// row; an older or absent date leaves that table alone. The rate is passed on as the text given,
// not turned into money.
void CoreDatabase::addParameters(std::optional<rt::Date> lastUpkeep, const std::string& rate, int graceDays,
                                 rt::Value blockDays, const std::string& title)
{
    database.execute("INSERT INTO Parametros (Titulo, DiasBloqueio, Juros, DiasJuros, DataAtualizacao) "
                     "VALUES (?, ?, ?, ?, ?)",
                     {title, blockDays, rate, graceDays, lastUpkeep ? rt::Value(*lastUpkeep) : rt::Value()});
    // The upkeep of the day before: today's first opening here asked the
    // date, and the clerk typed it.
    if (lastUpkeep && *lastUpkeep == Today().addDays(-1)) {
        // It needs a name to last until the block ends and so cover the insert; an unnamed
        // temporary would be gone before the insert ran.
        const core::UndatedWrite asTheQuestionStoresIt;
        database.execute("INSERT INTO EstacaoData (Estacao, Confirmado, Gerente, Hora) VALUES (?, ?, '', ?)",
                         {core::StationPart(), Today(), rt::now()});
    }
}

void CoreDatabase::addCustomer(const std::string& code, const std::string& name, const std::string& city)
{
    // An omitted city is passed as empty text, not null. A test that needs a null field has to
    // update the row afterwards.
    database.execute("INSERT INTO Clientes (Codigo, Nome, Cidade) VALUES (?, ?, ?)", {code, name, city});
}

void CoreDatabase::addNote(const std::string& code, const std::string& customer, const rt::Value& amount,
                           rt::Date due, const std::string& settled, const rt::Value& paid, const rt::Value& interest)
{
    database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado, ValorPago, Juros) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {code, customer, Money(amount), due, settled, Money(paid), Money(interest)});
}

void CoreDatabase::addBlock(const std::string& customer, const std::string& name, const std::string& remark,
                            rt::Date day)
{
    database.execute("INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) VALUES (?, ?, ?, ?)",
                     {customer, name, remark, day});
}

void CoreDatabase::addEntry(const std::string& number, const std::string& customer, const std::string& history,
                            const rt::Value& amount)
{
    // Every entry is processed 40 days before the fixture's today, on 04/02/2024, so a test about
    // dates must change the row itself.
    database.execute("INSERT INTO LancCliente (Codigo2, Cliente, Historico, Valor, Processamento) "
                     "VALUES (?, ?, ?, ?, ?)",
                     {number, customer, history, Money(amount), DaysAgo(40)});
}

std::vector<std::string> CoreDatabase::rows(const std::string& sql) const
{
    std::vector<std::string> result;
    db::Recordset set = database.openQuery(sql);
    const auto names = set.fieldNames();
    for (; !set.eof(); set.moveNext()) {
        std::string line;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0)
                line += "|";
            // Values are fetched by column name, so a query with two computed or joined columns
            // should give them distinct names.
            const rt::Value value = set.field(names[i]);
            line += value.isCurrency() ? std::get<rt::Currency>(value.storage()).toText(2) : value.toText();
        }
        result.push_back(line);
    }
    return result;
}

} // namespace coretest
