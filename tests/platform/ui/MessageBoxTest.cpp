// Message boxes answered in order and read back, their buttons in the
// program's language, input boxes and dialogs through the driver.
#include <gtest/gtest.h>

#include "platform/ui/CommandButton.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace {

// A click on CmdExcluir puts up two or three boxes in a row and keeps each answer's number in
// answers, so a test can check both the replies and their order. The second box comes only after
// Yes (6).
class FrmPerguntas : public ui::Form {
public:
    std::vector<int> answers;
    FrmPerguntas() : ui::Form("FrmPerguntas") {
        CmdExcluir.Click = [this] {
            int a = ui::MsgBox("Atenção!!! Deseja excluir este registro?", 36, "KESMOR SOFTWARES");
            answers.push_back(a);
            if (a == ui::mb::Yes) answers.push_back(ui::MsgBox("Registro excluído.", 64, "KESMOR SOFTWARES"));
            // 291 is 3 + 32 + 256: Yes, No and Cancel, the question icon, and the second button as
            // default. No title is passed, so the box takes the program's name.
            answers.push_back(ui::MsgBox("Confirma?", 291));
        };
    }
    ui::CommandButton CmdExcluir{this, "CmdExcluir"};
    ui::CommonDialog CDL{this, "CDL"};
};

TEST(MessageBox, AnswersAreTakenInOrderAndEveryMessageIsRecorded) {
    ui::Driver d;
    auto& f = d.start<FrmPerguntas>();
    // Two replies serve three boxes: Yes goes to the first, the OK-only box returns 1 by itself,
    // and Cancel goes to the third, which gives 6, 1, 2 and leaves nothing queued.
    d.answer({ui::mb::Yes, ui::mb::Cancel});
    d.click(f.CmdExcluir);
    EXPECT_EQ(f.answers, (std::vector<int>{6, 1, 2})) << "the OK-only box needs no queued answer";
    ASSERT_EQ(d.messages().size(), 3u);
    EXPECT_EQ(d.messages()[0].text, "Atenção!!! Deseja excluir este registro?");
    EXPECT_EQ(d.messages()[0].style, 36);
    EXPECT_EQ(d.messages()[0].title, "KESMOR SOFTWARES");
    EXPECT_EQ(d.messages()[1].text, "Registro excluído.");
    EXPECT_EQ(d.lastMessage().title, "Dolvex") << "no title: the program's name";
    EXPECT_EQ(d.pendingAnswers(), 0);
}

TEST(MessageBox, AQuestionWithoutAnAnswerOrWithAnAnswerItDoesNotOfferFailsTheTest) {
    ui::Driver d;
    auto& f = d.start<FrmPerguntas>();
    // Nothing is queued, so the first question throws, and the error passes up through the Click
    // handler to the click itself.
    EXPECT_THROW(d.click(f.CmdExcluir), ui::DriverError);
    d.answer(ui::mb::Ok);
    EXPECT_THROW(d.click(f.CmdExcluir), ui::DriverError) << "OK is not a button of a Yes/No box";
}

TEST(MessageStyle, ButtonsIconAndDefaultInBothLanguages) {
    struct Case {
        int style;
        ui::Language lang;
        std::vector<std::string> captions;
        ui::MessageIcon icon;
        int defaultAnswer, escapeAnswer;
    };
    using ui::Language;
    using ui::MessageIcon;
    // A style is a sum of buttons, icon and default button: 292 is 4 + 32 + 256, Yes/No with the
    // second as default, so No (7). 3 + 512 makes the third button the default, Cancel (2). The
    // escape answer is 0 where the box has neither Cancel nor a lone OK.
    const std::vector<Case> cases = {
        {16, Language::Portuguese, {"OK"}, MessageIcon::Stop, 1, 1},
        {33, Language::Portuguese, {"OK", "Cancelar"}, MessageIcon::Question, 1, 2},
        {36, Language::Portuguese, {"Sim", "Não"}, MessageIcon::Question, 6, 0},
        {292, Language::Portuguese, {"Sim", "Não"}, MessageIcon::Question, 7, 0},
        {291, Language::Portuguese, {"Sim", "Não", "Cancelar"}, MessageIcon::Question, 7, 2},
        {2, Language::Portuguese, {"Abortar", "Repetir", "Ignorar"}, MessageIcon::None, 3, 0},
        {5 + 48, Language::Portuguese, {"Repetir", "Cancelar"}, MessageIcon::Exclamation, 4, 2},
        {4 + 64, Language::English, {"Yes", "No"}, MessageIcon::Information, 6, 0},
        {3 + 512, Language::English, {"Yes", "No", "Cancel"}, MessageIcon::None, 2, 2},
    };
    for (const auto& c : cases) {
        ui::MessageStyle s(c.style);
        std::vector<std::string> captions;
        for (auto& b : s.buttons(c.lang)) captions.push_back(b.caption);
        EXPECT_EQ(captions, c.captions) << c.style;
        EXPECT_EQ(s.icon(), c.icon) << c.style;
        EXPECT_EQ(s.defaultAnswer(), c.defaultAnswer) << c.style;
        EXPECT_EQ(s.escapeAnswer(), c.escapeAnswer) << c.style;
    }
}

TEST(InputBox, RepliesAndCancelsInOrderAndKeepsThePasswordMask) {
    ui::Driver d;
    d.start<FrmPerguntas>();
    // Replies are queued before the calls, since each InputBox call takes the next one and returns
    // at once.
    d.answerInput("segredo");
    d.cancelInput();
    EXPECT_EQ(ui::InputBox("Senha:", "", "", '*'), "segredo");
    EXPECT_EQ(ui::InputBox("Valor:"), "") << "cancelled";
    ASSERT_EQ(d.inputs().size(), 2u);
    EXPECT_EQ(d.inputs()[0].passwordChar, '*');
    EXPECT_EQ(d.inputs()[1].title, "Dolvex");
}

TEST(Dialogs, PrinterSetUpAndFileOpenTakeTheQueuedReplies) {
    ui::Driver d;
    auto& f = d.start<FrmPerguntas>();
    // The printer and file dialogs draw on one queue: the name goes to showPrinter(), the cancel
    // to the first showOpen(), the path to the second.
    d.answerDialog("Balcão");
    d.cancelDialog();
    d.answerDialog("/tmp/RNotaA.rpt");
    f.CDL.setFlags(64);
    EXPECT_TRUE(f.CDL.showPrinter());
    EXPECT_EQ(f.CDL.printerName(), "Balcão");
    f.CDL.setFilter("Relatórios (*.rpt)|*.rpt");
    EXPECT_FALSE(f.CDL.showOpen());
    EXPECT_TRUE(f.CDL.showOpen());
    EXPECT_EQ(f.CDL.fileName(), "/tmp/RNotaA.rpt");
    ASSERT_EQ(d.dialogs().size(), 3u);
    EXPECT_EQ(d.dialogs()[0].kind, ui::DialogKind::PrinterSetup);
    EXPECT_EQ(d.dialogs()[0].flags, 64);
    // The filter was set once, before the cancelled dialog, and still holds for the second file
    // dialog.
    EXPECT_EQ(d.dialogs()[2].filter, "Relatórios (*.rpt)|*.rpt");
}

}  // namespace
