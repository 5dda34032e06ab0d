#include "core/SystemDatabase.h"

#include "core/Blocking.h"
#include "core/DatabaseErrors.h"
#include "core/FrmProgresso.h"
#include "core/Globals.h"
#include "core/ParametersRow.h"
#include "core/Readjustment.h"
#include "core/ShopDay.h"
#include "core/WorkstationDate.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RunningCommand.h"

namespace core {

namespace {

// Puts the pointer back whatever way the opening ends.
struct HourglassWhileOpening {
    HourglassWhileOpening() { ui::Application::instance().setMousePointer(ui::MousePointer::Hourglass); }
    ~HourglassWhileOpening() { ui::Application::instance().setMousePointer(ui::MousePointer::Default); }
};

// The interest rate as plain number text ("2,5", "6"); "0" when empty.
std::string RateText(const rt::Value& stored)
{
    std::optional<rt::Currency> rate;
    if (stored.isNumeric())
        rate = stored.toCurrency();
    else if (stored.isText() && rt::IsNumeric(rt::Trim(stored.toText())))
        rate = rt::Currency::parse(rt::Trim(stored.toText()));
    if (!rate)
        return "0";
    std::string text = rate->toText(4, false);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == ',')
        text.pop_back();
    return text;
}

std::int16_t GraceDays(const rt::Value& stored)
{
    const std::int64_t days = stored.isNull() ? 0 : stored.toInt();
    if (days < 0)
        return 0;
    return static_cast<std::int16_t>(days > 999 ? 999 : days);
}

// Due when never run, unreadable, or run before today; and when the shop's
// day lies more than a day after today: a day the shop has not lived, which
// the run repairs (the caller runs it only at a trusted date, which a date
// so far behind the shop's day is only once a manager confirmed it); and
// when a manager's word here keeps today against a later shop's day.
bool UpkeepDue(const ShopDayRecord& record)
{
    const rt::Date today = rt::today();
    return !record.upkeepDay || *record.upkeepDay < today || UpkeepDayNotLived(record.upkeepDay, today) ||
           UpkeepDayNotLived(record.known, today) || KeepPending(record, today);
}

int upkeepRunning = 0;

struct UpkeepRunning {
    UpkeepRunning() { ++upkeepRunning; }
    ~UpkeepRunning() { --upkeepRunning; }
    UpkeepRunning(const UpkeepRunning&) = delete;
    UpkeepRunning& operator=(const UpkeepRunning&) = delete;
};

// Whether the shop's file holds a parameters row the opening would run the
// upkeep on (the row the parameters window's deletion emptied holds none).
bool ParametersHeld()
{
    if (!AppDatabase.tableExists("Parametros"))
        return false;
    db::Recordset row = AppDatabase.openQuery("SELECT * FROM Parametros ORDER BY Titulo LIMIT 1");
    return !row.eof() && HoldsParameters(row);
}

} // namespace

std::string DatabasePath()
{
    std::string folder = DatabaseDirectory;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "ArqTS.Mdb";
}

bool OpenDatabaseAndParameters()
{
    HourglassWhileOpening pointer;
    AppDatabase = db::Database::open(DatabasePath());
    ParametersTable = AppDatabase.openTable("Parametros");
    ParametersTable.setIndex("Parametros1");
    if (ParametersTable.recordCount() > 0)
        ParametersTable.moveFirst();
    // The row the parameters window's deletion emptied counts as none.
    if (ParametersTable.recordCount() == 0 || !HoldsParameters(ParametersTable)) {
        MessageTitle = "KESMOR SOFTWARES";
        InterestRateText = "0";
        BlockGraceDays = 0;
        return false;
    }
    MessageTitle = ParametersTable.field("Titulo").toText();
    InterestRateText = RateText(ParametersTable.field("Juros"));
    BlockGraceDays = GraceDays(ParametersTable.field("DiasBloqueio"));
    return true;
}

void RunUpkeepAndBlocking()
{
    HourglassWhileOpening pointer;
    const UpkeepRunning running;
    // A date the shop cannot mean moves nothing the shop shares.
    if (!WorkstationDateTrusted())
        return;
    // Read now, not at the opening: a manager's word may come later, at a
    // refused write, and another station may have stored a day meanwhile.
    if (UpkeepDue(ReadShopDay(AppDatabase))) {
        if (EnsureStandardHistories()) {
            FrmProgresso& progress = ui::Instance<FrmProgresso>::get();
            progress.Acao = "ReajustarDebitos";
            progress.show(ui::Modal);
        }
    }
    BlockOverdueCustomers();
}

std::optional<std::string> BringUpkeepToDay(bool answered)
{
    // The upkeep's own writes, and the readjustment's wherever it runs (its
    // progress window), are the upkeep being brought. It is brought before
    // what a command writes: a write outside any (the shop set up beneath
    // the windows, by a tool or a test) is no clerk's work on the day.
    if (upkeepRunning > 0 || ui::Instance<FrmProgresso>::loaded() || ui::RunningCommand::depth() == 0)
        return std::nullopt;
    if (!answered) {
        // The usual case, a write on a day whose upkeep is stored, costs one
        // read of the shop's day. A file whose upkeep never stored a day has
        // charged no interest yet and has no day of the shop's: its first
        // upkeep is the opening's.
        const ShopDayRecord record = ReadShopDay(AppDatabase);
        if (!record.upkeepDay || !UpkeepDue(record) || !DayTrusted(rt::now(), record) || !ParametersHeld())
            return std::nullopt;
    }
    RunUpkeepAndBlocking();
    const ShopDayRecord after = ReadShopDay(AppDatabase);
    const rt::DateTime now = rt::now();
    if (!UpkeepDue(after) || !DayTrusted(now, after))
        return std::nullopt;
    return "Atenção!!! O reajuste de débitos de hoje (" + now.date().toBr() +
           ") não foi concluído neste computador. Para que nenhum valor seja calculado com os juros ou os bloqueios "
           "de um dia anterior, nada foi gravado. O reajuste será feito novamente na próxima gravação.";
}

void SayWriteRefusal(const std::string& sentence)
{
    SayDateRefusal(sentence);
}

void OpenSystemDatabase()
{
    if (OpenDatabaseAndParameters())
        RunUpkeepAndBlocking();
}

std::string DatabaseFolder()
{
    const std::string path = AppDatabase.isOpen() ? AppDatabase.path() : DatabasePath();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const std::vector<StandardHistory>& StandardHistories()
{
    // "009" undoes a settlement, so it is a debit: it restores the debt the
    // settlement's credit took away. "019" is a payable paid from the cash
    // book, money going out.
    static const std::vector<StandardHistory> histories = {
        {"002", "Venda", "D"},
        {"003", "Pgto em Dinheiro", "C"},
        {"004", "Reajuste de Débitos Vencidos", "D"},
        {"005", "Baixa de Notas", "C"},
        {"006", "Crédito de Pagamento", "C"},
        {"007", "Desconto", "C"},
        {"008", "Juros", "D"},
        {"009", "Extorno de Baixa de Notas", "D"},
        {"010", "Cheque Devolvido", "D"},
        {"011", "Pgto. Cheque Devolvido", "C"},
        {"012", "Reajuste Pgto Cheque Devolvido", "D"},
        {"013", "Desconto Pgto Cheque Devolvido", "D"},
        {"019", "Baixa de Contas a Pagar", "D"},
    };
    return histories;
}

bool EnsureStandardHistories()
{
    // The program's own work beneath whatever window opened the file; its
    // failure is said while it runs, as any command says its own.
    const ui::RunningCommand running("Dolvex", "StandardHistories");
    try {
        // One transaction: one flush to disk instead of one per history.
        db::Transaction transaction(AppDatabase);
        for (const StandardHistory& history : StandardHistories())
            UpsertHistory(history.code, history.description, history.type);
        transaction.commit();
        return true;
    } catch (const db::Error& error) {
        ReportDatabaseFailure(error);
        return false;
    }
}

void UpsertHistory(const std::string& code, const std::string& description, const std::string& type)
{
    db::Recordset histories = AppDatabase.openTable("Historico");
    histories.setIndex("Historico1");
    histories.seek("=", {code});
    if (histories.noMatch()) {
        histories.addNew();
        histories.set("Codigo", rt::Left(code, 30));
    } else {
        histories.edit();
    }
    histories.set("Descricao", description);
    histories.set("Tipo", type);
    histories.update();
    histories.close();
}

bool OpenTablesWithRetry(const std::function<void()>& openTables)
{
    for (int attempt = 1;; ++attempt) {
        try {
            openTables();
            return true;
        } catch (const db::Error& error) {
            // A file that cannot be read now may be read in a moment (another
            // workstation lets go of it) or never (a damaged sector): the
            // clerk decides whether to try again, one box a try, and the
            // tries end anyway, so no failure keeps the clerk in a window
            // that cannot open.
            if (!RetryCanMend(error)) {
                ShowDatabaseError(error);
                return false;
            }
            // A table the file lacks (a file of another version) is never
            // there at the next try: said once, with no question.
            const bool last = attempt >= TableOpeningTries || error.number() == db::err::ObjectNotFound;
            const std::string said = "Atenção!!! Não foi possível abrir as tabelas desta janela (erro "
                                     + std::to_string(error.number()) + ").\r\r'" + DatabaseFailureReason(error)
                                     + "'\r\r" + (last ? "A janela será fechada." : "Deseja tentar novamente?");
            Beep();
            if (last) {
                ShowMessage(16, said);
                return false;
            }
            if (ShowMessage(52, said) != ui::mb::Yes)
                return false;
        }
    }
}

} // namespace core
