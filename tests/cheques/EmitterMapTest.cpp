// The emitter map: its lines and sums, its printout, the emitter lookup and
// the dialog that takes the emitter by name or document and the period.
#include <gtest/gtest.h>

#include <memory>

#include "ChequeFixture.h"
#include "cheques/EmitterMap.h"
#include "core/WindowRegistry.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Instance.h"

namespace {

using namespace cheques;
constexpr const char* Empty = "__/__/____";
// The punctuated form is the one stored in CgcCpf and the one the dialog's box shows, so this one
// constant serves for storing, reading and comparing.
constexpr const char* Joao = "529.982.247-25";

// Each test starts from the same five cheques. The shop, the screen driver and store() are
// inherited, and the constructor body can already use them because bases are built before it runs.
class EmitterMap : public chequetest::ChequeShop, public ::testing::Test {
protected:
    EmitterMap()
    {
        // The member initializer of printed has run by now, although the field is declared further
        // down. From here on printing lands in the capture, where the tests read it back.
        print::printer().setOutput(printed);
        // João's three cheques over two due dates, one settled; another
        // emitter's, and one without a name.
        cheque("1", "0,10", "2026-03-05", "N", "JOAO DA SILVA", Joao);
        // With the cheque above this makes a date total of 0,30. Neither 0.10 nor 0.20 is exact in
        // binary floating point, so the total also shows that no stray fraction reaches the print.
        cheque("2", "0,20", "2026-03-05", "S", "JOAO DA SILVA", Joao);
        cheque("3", "123456789", "2026-03-10", "N", "JOAO DA SILVA", Joao);
        cheque("4", "5", "2026-03-05", "N", "Maria Souza", "11.222.333/0001-81", false);
        cheque("5", "5", "2026-03-05", "N", "", "111.444.777-35");
    }
    // The printer is not owned by the fixture, so the capture is detached here; otherwise later
    // tests would go on printing into it.
    ~EmitterMap() override { print::printer().setOutput(nullptr); }

    // Stores a cheque, then overwrites the emitter fields that store() does not take. The update
    // finds the row by cheque number alone, so a number must be used only once within a test.
    void cheque(const std::string& number, const std::string& value, const std::string& due,
                const std::string& settled, const std::string& emitter, const std::string& document,
                bool cpf = true)
    {
        store(number, value, due, settled, "C" + number);
        shop.exec("UPDATE ChequeC SET Correntista = ?, CgcCpf = ?, Cpf = ?, Processamento = '2026-03-01' "
                  "WHERE Cheque = ?",
                  {emitter, document, cpf ? 1 : 0, number});
    }

    std::shared_ptr<print::CaptureOutput> printed = std::make_shared<print::CaptureOutput>();
    const rt::Date march1{2026, 3, 1};
    const rt::Date march31{2026, 3, 31};
};

TEST_F(EmitterMap, LinesByDueDateWithSettlementAndCustomer)
{
    // Reading and laying out are separate steps: the first picks the rows by document and due
    // date, the second turns them into lines, each with its text and a page-end flag.
    const auto lines = EmitterMapLines(ReadEmitterMap(Joao, march1, march31));
    std::vector<std::string> texts;
    for (const MapLine& l : lines)
        texts.push_back(l.text);
    // The heading text between the stars is 42 characters long, so 31 + 42 + 31 gives the full
    // width of 104.
    const std::string stars(31, '*');
    // Lines are grouped by due date. Cheque 2 is settled and so has one line more than the others,
    // with the settlement date and destination. Each date closes with its own count and sum, 2 for
    // 0,30 and 1 for 123.456.789,00, and the grand total adds them to 3 for 123.456.789,30. After
    // the last date the double rule takes the place of the dashed one.
    const std::vector<std::string> expected = {
        stars + " Cheques com Vencimento no dia 05/03/2026 " + stars,
        "",
        "001          1234                 C1           1    01/03/2026    05/03/2026     N                  0,10",
        "Cliente: 000012 - Marmoraria Central                       ",
        "",
        "001          1234                 C2           2    01/03/2026    05/03/2026     S                  0,20",
        "Baixa..: 20/02/2026          Destino: Banco Central                                     ",
        "Cliente: 000012 - Marmoraria Central                       ",
        "",
        "Total da Data.....:  Cheques.:       2                                     Valor.....:              0,30",
        std::string(104, '-'),
        stars + " Cheques com Vencimento no dia 10/03/2026 " + stars,
        "",
        "001          1234                 C3           3    01/03/2026    10/03/2026     N        123.456.789,00",
        "Cliente: 000012 - Marmoraria Central                       ",
        "",
        "Total da Data.....:  Cheques.:       1                                     Valor.....:    123.456.789,00",
        std::string(104, '='),
        "Total Geral.......:  Cheques.:       3                                     Valor.....:    123.456.789,30",
        std::string(104, '='),
    };
    EXPECT_EQ(texts, expected);
    // Widths: 104, the settlement line 88, the customer line 59.
    for (std::size_t i : {0, 2, 9, 10, 13, 16, 18})
        EXPECT_EQ(rt::Len(texts[i]), 104u) << texts[i];
    EXPECT_EQ(rt::Len(texts[6]), 88u);
    EXPECT_EQ(rt::Len(texts[3]), 59u);
    // Rules and empty lines are printed without the page-end test.
    for (const MapLine& l : lines)
        EXPECT_EQ(l.tested, !(l.text.empty() || l.text[0] == '-' || l.text[0] == '='));
    // Another emitter's document, or none in the period: no lines at all.
    EXPECT_TRUE(EmitterMapLines(ReadEmitterMap(Joao, rt::Date(2026, 4, 1), rt::Date(2026, 4, 30))).empty());
    EXPECT_EQ(ReadEmitterMap("529.982.247", march1, march31).size(), 0u);   // never a prefix

    // The last day dates can carry still ends a period inclusively.
    const rt::Date last{9999, 12, 31};
    cheque("6", "7", "9999-12-31", "N", "JOAO DA SILVA", Joao);
    // First and last day are the same, so the cheque is found only if both ends count as inside
    // the period. No later four-digit-year date exists to serve as an exclusive upper bound.
    EXPECT_TRUE(EmitterMapHasRows(Joao, last, last));
    EXPECT_EQ(ReadEmitterMap(Joao, march1, last).size(), 4u);
    // The period stops one day before cheque 6 falls due and starts after the March ones, so an
    // inclusive end must not reach into the next day.
    EXPECT_FALSE(EmitterMapHasRows(Joao, rt::Date(2026, 4, 1), rt::Date(9999, 12, 30)));
}

TEST_F(EmitterMap, PrintsWithItsOwnHeader)
{
    ASSERT_TRUE(ui::form<RelMapaEmitenteV>().Imprime(Joao, march1, march31));
    ASSERT_EQ(printed->documents.size(), 1u);
    const std::string dump = printed->documents[0].dump();
    EXPECT_NE(dump.find("Mapa de Movimentações de Emitentes."), std::string::npos);
    EXPECT_NE(dump.find("Período de 01/03/2026 a 31/03/2026."), std::string::npos);
    EXPECT_NE(dump.find("Folha:  1"), std::string::npos);
    // Only the label is checked, because the sheet takes the name from the dialog and this test
    // opens none.
    EXPECT_NE(dump.find("Emitente..: "), std::string::npos);
    EXPECT_NE(dump.find("Total Geral.......:  Cheques.:       3"), std::string::npos);
    EXPECT_FALSE(d.isOpen("RelMapaEmitenteV"));
    print::Printer& p = print::printer();
    // The longest lines have 104 characters, so a row of that many zeros must fit the printable
    // width or the value column would be cut off.
    EXPECT_LE(p.textWidth(std::string(104, '0')), p.scaleWidth());
}

TEST_F(EmitterMap, TheLookupListsEachNameOnceAfterItsTimer)
{
    // The chosen name is global and outlives a window, so a value left by another test could
    // satisfy the last check.
    core::SelectedEmitterName.clear();
    // The handler has to be registered before the window opens, since it runs while the modal call
    // below is still waiting.
    d.onModal<PesquisaEmitente>([&](PesquisaEmitente& w) {
        EXPECT_EQ(w.CmbEmitente.listCount(), 0);   // not read before the timer
        d.advance(1);
        // Five cheques give two names: João's three fall together and the cheque without a name is
        // left out.
        ASSERT_EQ(w.CmbEmitente.listCount(), 2);
        EXPECT_EQ(w.CmbEmitente.list(0), "JOAO DA SILVA");
        EXPECT_EQ(w.CmbEmitente.list(1), "Maria Souza");
        EXPECT_FALSE(w.Progress.visible());
        EXPECT_EQ(w.height(), 4965);
        d.advance(10);
        EXPECT_EQ(w.CmbEmitente.listCount(), 2);   // read once
        d.chooseItem(w.CmbEmitente, 1);
        d.press(ui::Key::Escape);
    });
    ui::Application::instance().input([&] { core::OpenWindow("PesquisaEmitente"); });
    EXPECT_EQ(core::SelectedEmitterName, "Maria Souza");   // a clicked name stays chosen
}

TEST_F(EmitterMap, TheNameCompletesAndFindsTheEmitterAndItsDocument)
{
    auto& f = d.start<RelMapaEmitente>();
    EXPECT_EQ(d.focused(), &f.OptCpf);
    EXPECT_EQ(f.TxtCpfCnpj.text(), "___.___.___-__");
    f.TxtEmitente.setFocus();
    d.type("jo");
    EXPECT_EQ(f.TxtEmitente.text(), "Joao Da Silva");
    // The proposed remainder is selected, so the next key typed replaces it and the clerk can
    // simply type on.
    EXPECT_EQ(f.TxtEmitente.selText(), "ao Da Silva");
    d.press(ui::Key::Back);   // takes the proposal away, proposes nothing
    EXPECT_EQ(f.TxtEmitente.text(), "Jo");
    d.press(ui::Key::Back);
    EXPECT_EQ(f.TxtEmitente.text(), "J");
    d.type("o");
    EXPECT_EQ(f.TxtEmitente.text(), "Joao Da Silva");
    // Enter accepts the completed name, fills in the document and its kind, and skips the document
    // box on the way to the first date.
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtCpfCnpj.text(), Joao);
    EXPECT_TRUE(f.OptCpf.value());
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);

    // A name no cheque carries: typed at the end, it turns to capitals and
    // is refused; quotes and wildcards are only characters.
    for (const char* typed : {"maria souzb", "o'brien", "50%", "a_b"}) {
        // The first entry differs from a stored name only in its last letter: the b replaces the
        // proposed a, and from there nothing matches.
        SCOPED_TRACE(typed);
        f.TxtEmitente.setFocus();
        f.TxtEmitente.setText("");
        d.type(typed);
        d.press(ui::Key::Enter);
        EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este correntista não existe.");
        EXPECT_EQ(f.TxtEmitente.text(), "");
        // João's document was in the box before the first round, so the empty mask shows that a
        // refused name leaves no earlier document behind.
        EXPECT_EQ(f.TxtCpfCnpj.text(), "___.___.___-__");
    }
}

TEST_F(EmitterMap, TheDocumentFindsTheNameOrIsRefusedInItsOwnWords)
{
    auto& f = d.start<RelMapaEmitente>();
    d.press(ui::Key::Enter);   // OptCpf: on to the document
    EXPECT_EQ(d.focused(), &f.TxtCpfCnpj);
    d.type("52998224725\n");
    EXPECT_EQ(f.TxtEmitente.text(), "Joao Da Silva");
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);
    f.TxtCpfCnpj.setFocus();   // the name is emptied, the document kept
    EXPECT_EQ(f.TxtCpfCnpj.text(), Joao);
    EXPECT_EQ(f.TxtEmitente.text(), "");
    f.TxtCpfCnpj.setText("___.___.___-__");
    // The check digits are right (the sums 210 and 255 leave 1 and 2 modulo 11, giving 0 and 9),
    // so the refusal can only mean that no cheque carries this number.
    d.type("12345678909\n");
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Nenhum emitente foi encontrado com este CPF.");
    EXPECT_EQ(f.TxtCpfCnpj.text(), "___.___.___-__");
    d.click(f.OptCnpj);
    EXPECT_EQ(f.TxtCpfCnpj.text(), "__.___.___/____-__");
    f.TxtCpfCnpj.setFocus();
    d.type("99888777000100");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este CNPJ não existe.");
    // The refused number holds the focus even against Tab, so the next one can be typed straight
    // away.
    EXPECT_EQ(d.focused(), &f.TxtCpfCnpj);
    d.type("11222333000181\n");
    EXPECT_EQ(f.TxtEmitente.text(), "Maria Souza");
}

// Input → what the sheet was handed: the document, the period, the name the
// sheet reads from the dialog; every run past the checks resets the dialog.
TEST_F(EmitterMap, TheRunHandsTheDocumentAndPeriodToTheSheet)
{
    auto& f = d.start<RelMapaEmitente>();
    // The checks run in order, emitter first and then the first date, and each stops the run at
    // the first thing missing.
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Você deve selecionar um emitente.");
    EXPECT_EQ(d.focused(), &f.TxtEmitente);
    d.type("Joao Da Silva\n");
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Você deve preencher a data inicial de vencimento.");
    f.TxtDataInicial.setFocus();
    // Enter moves on to the second date, so the two periods can be typed one after the other.
    // Dates are taken with slashes here and as bare digits further down.
    d.type("01/04/2026\n");
    d.type("30/04/2026\n");
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Nenhum registro foi encontrado.");
    EXPECT_EQ(f.TxtEmitente.text(), "");
    EXPECT_EQ(d.focused(), &f.OptCpf);

    // The run that found nothing has emptied the dialog, so name and period are all entered again.
    f.TxtEmitente.setFocus();
    d.type("Joao Da Silva\n");
    d.type("01032026\n");
    d.type("31032026\n");
    d.onModal<RelMapaEmitenteV>([&](RelMapaEmitenteV& w) {
        EXPECT_EQ(w.caption(), "Mapa de Movimentações de Emitentes. Período de 01/03/2026 à 31/03/2026.");
        EXPECT_EQ(w.LblCpfCgc.caption(), Joao);
        EXPECT_EQ(w.LblNome.caption(), "Joao Da Silva");
        EXPECT_EQ(w.LstDescricao.listCount(), 21);   // the opening rule and the 20 lines
        // The opening rule shifts the lines by one, so this is the empty second line of the map,
        // held in the list as a single space.
        EXPECT_EQ(w.LstDescricao.list(2), " ");
        // The sheet is modal, so it must be closed here for the click that opened it to return.
        d.mouseUp(w.CmdFechar, ui::Mouse::Right);
    });
    d.click(f.CmdVideo);
    EXPECT_FALSE(d.isOpen("RelMapaEmitenteV"));
    EXPECT_EQ(f.TxtCpfCnpj.text(), "___.___.___-__");
    EXPECT_EQ(f.TxtDataInicial.text(), Empty);
    EXPECT_EQ(d.focused(), &f.OptCpf);
    // "Fechar" closes on any mouse release only.
    f.CmdFechar.setFocus();
    // Space on the focused button is a keyboard click without a mouse release, so the dialog stays
    // open.
    d.press(ui::Key::Space);
    EXPECT_TRUE(f.loaded());
    d.mouseUp(f.CmdFechar, ui::Mouse::Right);
    EXPECT_FALSE(f.loaded());
}

}  // namespace
