// The sale documents: the window locked to a handed code or free, the three
// previews in their order with their selections, the amount in words and the
// instruction text, and the refusals.
#include "SaleClosingShop.h"

#include <algorithm>
#include <filesystem>
#include <variant>

#include "core/VisRelatorio.h"
#include "platform/print/PageDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Instance.h"
#include "sales/FrmImpressos.h"
#include "sales/PesquisaVenda.h"
#include "sales/SaleClosing.h"

namespace {

using sales::FrmImpressos;

// What one preview showed, copied while its window was open, since the tests look at it after the
// window has closed.
struct Preview {
    std::string title;
    std::string file;
    std::string selection;
    // The report's first formula, or empty when it has none.
    std::string formula;
    std::vector<std::string> page;
    std::vector<print::Item> items;   // the first page as laid out
};

// True when one line contains the text. A text broken over two lines is not found.
bool Shows(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// How many right-aligned texts the page has; each must end at least
// `margin` mm inside the right edge of the frame it stands in.
int RightTextsClearOfTheirFrame(const std::vector<print::Item>& items, double margin)
{
    // The frames are collected in a pass of their own, so a text that comes before its frame in
    // the page's items still finds it.
    std::vector<print::Box> frames;
    for (const print::Item& item : items)
        if (const auto* b = std::get_if<print::Box>(&item))
            frames.push_back(*b);
    int count = 0;
    for (const print::Item& item : items) {
        const auto* t = std::get_if<print::TextRun>(&item);
        // Left out are boxes, texts with another alignment, and texts without a width, whose right
        // edge can't be worked out.
        if (!t || t->align != print::Align::Right || t->width <= 0)
            continue;
        ++count;
        const double right = t->x + t->width;
        // The frame is the first one on the page that holds the text's starting point. Left and
        // top edges belong to a frame, right and bottom edges don't, so a point on the border of
        // two adjoining frames falls in one only. Where frames are nested, the earlier item wins.
        const auto frame = std::find_if(frames.begin(), frames.end(), [&](const print::Box& b) {
            return t->x >= b.x && t->x < b.x + b.width && t->y >= b.y && t->y < b.y + b.height;
        });
        // Neither check ends the loop, so one run reports every text that is out of place. With a
        // frame from 10 to 100 and a margin of 1, a text may end at 99 at most.
        if (frame == frames.end())
            ADD_FAILURE() << t->text << " stands in no frame";
        else
            EXPECT_LE(right, frame->x + frame->width - margin) << t->text << " touches its frame";
    }
    return count;
}

// A shop with two stored sales and stored instructions, and a handler that copies and closes each
// preview as it appears. Tests act on the documents window, then read `previews` in the order the
// reports were shown.
class Documents : public salestest::Shop {
protected:
    void SetUp() override
    {
        Shop::SetUp();
        // The report files are put in the folder of the shop's database, so this has to follow
        // Shop::SetUp(), which the path depends on.
        report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                            DOLVEX_SOURCE_DIR "/reportfiles");
        // The text 'antigas' is the starting point for the instruction tests. They compare with it
        // to tell whether printing wrote anything.
        shop.exec("INSERT INTO Parametros (Titulo, Instrucoes) VALUES ('Loja Modelo', 'antigas')");
        // Sale 000007 goes through the real closing, so its items and instalments are stored as
        // the program stores them. The parts agree: 2 x 110,00 makes 220,00, paid as 120,00 and
        // 100,00. The booklet and the amount in words are checked against these figures.
        sales::SaleToClose sale;
        sale.code = "000007";
        sale.customer = "000001";
        sale.seller = "001";
        sale.paymentCode = sale.rowsPaymentCode = "02";
        sale.paymentDescription = "Entrada + 30 dias";
        sale.instalmentCount = 2;
        sale.instalments = {{"120,00", "02/03/2026"}, {"100,00", "01/04/2026"}};
        sale.firstInCash = false;
        sale.subTotal = sale.total = "220,00";
        sale.lines = {salestest::ItemLine("00000001", "Camisa Polo Algodão", "110,00", "2,00", "220,00")};
        ASSERT_TRUE(sales::SaleClosing(sale).FinalizeSale().finished);
        // The second sale has another total, 15, so a test can tell which sale's amount was used.
        storedSale("000008", "2026-03-02", "000001", 15);
        // Runs once for each preview. The modal must be closed here, or the next document couldn't
        // be shown.
        d.onModal<core::VisRelatorio>([this](core::VisRelatorio& vis) {
            d.advance(1);
            Preview p{vis.Title,
                      std::filesystem::path(vis.FileName).filename().string(),
                      vis.SelectionFormula,
                      vis.Formulas.count(0) ? vis.Formulas[0] : std::string(),
                      {}, {}};
            // A preview that did not load is still recorded, with an empty page, so the count and
            // order of previews stay true. Only a loaded one is read and closed with Escape.
            if (vis.loaded()) {
                p.page = vis.CR.pageText();
                if (!vis.CR.document().pages.empty())
                    p.items = vis.CR.document().pages.front().items;
                d.press(ui::Key::Escape);
            }
            previews.push_back(p);
        });
    }
    // Reads the stored text afresh on each call. It needs a row in Parametros, which SetUp()
    // inserts.
    std::string instructions() const { return shop.rows("SELECT Instrucoes FROM Parametros").front(); }

    std::vector<Preview> previews;
    FrmImpressos* f = nullptr;
};

TEST_F(Documents, AHandedCodeLocksTheWindowAndPreviewsTheThreeDocumentsInOrder)
{
    // Has to be set before the window starts, because the window takes the code as it opens.
    core::SaleCodeToPrint = "000007";
    f = &d.start<FrmImpressos>();
    EXPECT_EQ(f->caption(), "Impressos da Venda");
    EXPECT_EQ(f->TxtCodigo.text(), "000007");
    // The handed code fixes the sale: box, label and lookup button are all disabled, and the focus
    // goes to the first document instead.
    EXPECT_FALSE(f->TxtCodigo.enabled());
    EXPECT_FALSE(f->LblCodigo.enabled());
    EXPECT_FALSE(f->CmdCodigo.enabled());
    EXPECT_EQ(d.focused(), &f->ChkComp);
    EXPECT_TRUE(f->ChkComp.checked() && f->ChkCarne.checked() && f->ChkDupl.checked());

    f->TxtInstrucoes.setText("Pagável em qualquer banco");
    d.click(f->CmdVideo);

    // The checks below index three previews, so a wrong count has to stop the test here.
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_EQ(previews[0].title, "Fatura de Venda Mercantil (Duplicata).");
    EXPECT_EQ(previews[0].file, "Duplicata.rpt");
    EXPECT_EQ(previews[0].selection, "{Venda.Codigo}= '000007'");
    // The formula carries the total of 220,00 in words, in quotes, and the page must then print
    // the same words.
    EXPECT_EQ(previews[0].formula, "Extenso = 'DUZENTOS E VINTE REAIS'");
    EXPECT_TRUE(Shows(previews[0].page, "DUZENTOS E VINTE REAIS"));
    EXPECT_TRUE(Shows(previews[0].page, "Pagável em qualquer banco"));
    EXPECT_TRUE(Shows(previews[0].page, "João da Silva"));
    EXPECT_EQ(previews[1].title, "Carnê de pagamento.");
    EXPECT_EQ(previews[1].file, "Carne.rpt");
    // Each report selects the sale by a different table and field, so the three selection texts
    // are not interchangeable.
    EXPECT_EQ(previews[1].selection, "{Nota.CodigoVenda}= '000007'");
    EXPECT_TRUE(Shows(previews[1].page, "Parcela: 1/2"));
    EXPECT_TRUE(Shows(previews[1].page, "Vencimento: 01/04/2026"));
    // Two instalments make two slips, and two right-aligned texts on each make 4. The count
    // matters, because with no such text on the page the margin check would pass without testing
    // anything.
    EXPECT_EQ(RightTextsClearOfTheirFrame(previews[1].items, 1.0), 4) << "two per booklet slip";
    EXPECT_EQ(previews[2].title, "Comprovante de Venda mercantil.");
    EXPECT_EQ(previews[2].file, "Relvenda.rpt");
    EXPECT_EQ(previews[2].selection, "{VendaItens.Codigo}= '000007'");
    EXPECT_TRUE(Shows(previews[2].page, "Camisa Polo Algodão"));
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(instructions(), "Pagável em qualquer banco");
    EXPECT_EQ(d.focused(), &f->ChkComp);

    d.press(ui::Key::Escape);
    EXPECT_FALSE(ui::Instance<FrmImpressos>::loaded());
    // Closing leaves a handed code in place, unlike a code that was not found or one answered by
    // the lookup, which are both emptied.
    EXPECT_EQ(core::SaleCodeToPrint, "000007");
}

TEST_F(Documents, AHandedCodeThatIsNotStoredLeavesTheWindowFree)
{
    core::SaleCodeToPrint = "000099";
    f = &d.start<FrmImpressos>();
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! A venda de número '000099' não foi encontrada.");
    EXPECT_EQ(d.lastMessage().style, 16);
    // The unknown code is dropped, so the window opens as if none had been handed to it.
    EXPECT_TRUE(core::SaleCodeToPrint.empty());
    EXPECT_TRUE(f->TxtCodigo.enabled());
    EXPECT_EQ(f->TxtCodigo.text(), "");
}

TEST_F(Documents, ATypedCodeIsPaddedAndCheckedAndOnlyDigitsAreTyped)
{
    f = &d.start<FrmImpressos>();
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    // The letter and the comma are refused as they are typed, which leaves "9".
    d.type("a9,");
    EXPECT_EQ(f->TxtCodigo.text(), "9");
    // Leaving the box checks the code. No sale 9 is stored, so the box is emptied and keeps the
    // focus. The 8 typed next is padded to "000008" and brings that sale's total, 15.
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O código da venda informada não existe no arquivo.");
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    d.type("8");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "000008");
    EXPECT_EQ(f->SaleTotal, rt::Currency::fromUnits(15));
}

TEST_F(Documents, TheLookupChoosesTheSaleWhoseTotalGoesIntoWords)
{
    f = &d.start<FrmImpressos>();
    // Sale 000008 is accepted first, so its total of 15 is already held when the lookup chooses
    // another sale.
    d.type("8");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->ChkComp);
    d.onModal<sales::PesquisaVenda>([this](sales::PesquisaVenda&) {
        // No line is chosen when the finder opens, so one Down takes the first, which is 000007.
        d.press(ui::Key::Down);
        d.press(ui::Key::Enter);
    });
    d.click(f->CmdCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "000007");
    // The finder answers through the same variable that hands a code to this window. It is emptied
    // once read, so the answer isn't taken for a handed code later.
    EXPECT_TRUE(core::SaleCodeToPrint.empty());
    f->ChkCarne.setValue(0);
    f->ChkComp.setValue(0);
    d.click(f->CmdVideo);
    ASSERT_EQ(previews.size(), 1u);
    // The words must follow the sale chosen last: 220, not the 15 of the code typed before.
    EXPECT_EQ(previews[0].formula, "Extenso = 'DUZENTOS E VINTE REAIS'");
}

TEST_F(Documents, OnlyTheVoucherStoresNoInstructions)
{
    core::SaleCodeToPrint = "000007";
    f = &d.start<FrmImpressos>();
    // All three documents start checked, so this click takes the bill off, and the instructions,
    // which go with it, are disabled.
    d.click(f->ChkDupl);
    EXPECT_FALSE(f->TxtInstrucoes.enabled());
    EXPECT_FALSE(f->LblInstrucoes.enabled());
    d.click(f->ChkCarne);
    d.click(f->CmdVideo);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].file, "Relvenda.rpt");
    // Without the bill, printing must leave the stored text as it was.
    EXPECT_EQ(instructions(), "antigas");
}

// The instructions box opens with the bill's instructions as stored, so a
// bill printed without touching it keeps them; what the clerk leaves in the
// box is stored, an emptied box too.
TEST_F(Documents, TheInstructionsBoxOpensWithTheStoredInstructions)
{
    // The window the documents window is opened from stays open under it.
    class FrmCaller : public ui::Form {
    public:
        FrmCaller() : ui::Form("FrmCaller") {}
    };
    d.start<FrmCaller>();
    // The rows build on each other: nothing is reset between them, so each window opens with what
    // the row before stored. The last row therefore starts from the typed sentence and empties it.
    const struct {
        const char* typed;   // nullptr: the box left as it opened
        const char* stored;
    } cases[] = {
        {nullptr, "antigas"},
        {"Não receber após o vencimento", "Não receber após o vencimento"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        previews.clear();
        core::SaleCodeToPrint = "000007";
        f = &d.start<FrmImpressos>();
        EXPECT_EQ(f->TxtInstrucoes.text(), instructions());
        // Only the bill stays checked, so there is one preview, the one that prints the
        // instructions.
        d.click(f->ChkCarne);
        d.click(f->ChkComp);
        if (c.typed) {
            d.click(f->TxtInstrucoes);
            d.press(ui::Key::End);
            // Back is pressed until the box is empty. The longest text to erase has 29 characters,
            // so 40 is enough and still ends the loop if the key does nothing.
            for (int i = 0; i < 40 && !f->TxtInstrucoes.text().empty(); ++i)
                d.press(ui::Key::Back);
            ASSERT_EQ(f->TxtInstrucoes.text(), "");
            d.type(c.typed);
        }
        d.click(f->CmdVideo);
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(instructions(), c.stored);
        // An empty text would be found in any line, so the page is checked only when there is
        // something to find.
        if (*c.stored) {
            EXPECT_TRUE(Shows(previews[0].page, c.stored));
        }
        d.press(ui::Key::Escape);
    }
}

// The instructions are written only when the clerk changed what the box
// showed, over what it showed: another workstation's instructions stored
// meanwhile are never put back to the old text. Left untouched, the bill
// prints what is stored; changed, they are refused with nothing written or
// previewed and shown as stored, and the next print prints those.
TEST_F(Documents, TheInstructionsAreWrittenOnlyWhenTheClerkChangedThem)
{
    // The window the documents window is opened from stays open under it.
    class FrmCaller : public ui::Form {
    public:
        FrmCaller() : ui::Form("FrmCaller") {}
    };
    d.start<FrmCaller>();
    // Three rows: only the other workstation writes, only the clerk writes, and both do. Only the
    // last is a conflict, and there the other workstation's text stays.
    const struct {
        const char* typed;       // nullptr: the box left as it opened
        const char* elsewhere;   // stored meanwhile at another workstation; nullptr: none
        const char* stored;
        bool refused;
    } cases[] = {
        {nullptr, "do gerente", "do gerente", false},
        {"do caixa", nullptr, "do caixa", false},
        {"do caixa", "do gerente", "do gerente", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Puts back the text each row starts from, so unlike the rows of the test before, these
        // don't depend on their order.
        shop.exec("UPDATE Parametros SET Instrucoes = 'antigas'");
        previews.clear();
        d.clearMessages();
        core::SaleCodeToPrint = "000007";
        f = &d.start<FrmImpressos>();
        d.click(f->ChkCarne);
        d.click(f->ChkComp);
        if (c.typed) {
            d.click(f->TxtInstrucoes);
            d.press(ui::Key::End);
            // Ten presses cover the 7 characters of "antigas", the text every row opens with.
            for (int i = 0; i < 10; ++i)
                d.press(ui::Key::Back);
            d.type(c.typed);
        }
        // Stored after the window has read the old text and before it prints, which is the moment
        // a conflict can arise.
        if (c.elsewhere)
            shop.exec(std::string("UPDATE Parametros SET Instrucoes = '") + c.elsewhere + "'");
        d.click(f->CmdVideo);
        EXPECT_EQ(instructions(), c.stored);
        if (c.refused) {
            EXPECT_TRUE(previews.empty());
            EXPECT_EQ(d.lastMessage().text, "Atenção!!! As instruções da fatura foram alteradas por outro usuário. "
                                            "Elas são mostradas como estão gravadas: confira-as e imprima novamente.");
            EXPECT_EQ(f->TxtInstrucoes.text(), c.stored);
            // The box now shows the stored text and counts as unchanged, so the same click prints
            // without a refusal.
            d.click(f->CmdVideo);
            EXPECT_EQ(instructions(), c.stored);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        }
        // Holds for both paths: an accepted row previews on its first click, and the refused one
        // only on its second.
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_TRUE(Shows(previews[0].page, c.stored));
        d.press(ui::Key::Escape);
    }
}

TEST_F(Documents, PreviewRefusals)
{
    f = &d.start<FrmImpressos>();
    // All documents are checked at this point, so the missing code is the only thing to refuse.
    d.click(f->CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve informar o código de uma venda.");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    d.type("7");
    d.press(ui::Key::Enter);
    // The sale is valid by now, which leaves the empty selection as the reason. The focus goes to
    // the first check box, where the clerk can put it right.
    for (ui::CheckBox* box : {&f->ChkComp, &f->ChkCarne, &f->ChkDupl})
        box->setValue(0);
    d.click(f->CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve selecionar pelo menos um impresso.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.focused(), &f->ChkComp);
    EXPECT_TRUE(previews.empty());
}

TEST_F(Documents, TheKeyboardCannotPressFechar)
{
    f = &d.start<FrmImpressos>();
    // The button is given the focus directly, so the keys reach it and are shown to have no
    // effect. Only the mouse click closes the window.
    f->CmdFechar.setFocus();
    d.press(ui::Key::Enter);
    d.press(ui::Key::Space);
    EXPECT_TRUE(ui::Instance<FrmImpressos>::loaded());
    d.click(f->CmdFechar);
    EXPECT_FALSE(ui::Instance<FrmImpressos>::loaded());
}

} // namespace
