// The label-printing screen: entries one per product (replaced in place), the
// counter, removing, the code and count boxes' rules, and the bytes of the
// sample label sent to a file port.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/FrmImpressora.h"
#include "core/Globals.h"
#include "products/RelEtiqueta.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace {

using products::RelEtiqueta;

// Fixture that opens the label screen on a fresh test database and drives it by keyboard and
// mouse. The port destination is shared static state, so the constructor points it at a file
// beside the database and the destructor clears it again. The tests type entries through the boxes
// and compare the list text, the counter and the bytes written to that file.
class Labels : public ::testing::Test {
protected:
    Labels()
    {
        // The second name is deliberately longer than the list's name column, so that its entry
        // shows where a name is cut.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES ('00000012', 'Parafuso', 0), ('00000013', "
                  "'Prego Com Cabeça Para Madeira De Lei E Outras Utilidades Diversas', 0), ('00000014', 'Bucha', 0)");
        RelEtiqueta::portDestination() = "file:" + port;
        f = &d.start<RelEtiqueta>();
    }
    // The destination outlives the form; left set, it would send the next test's labels to this
    // test's file.
    ~Labels() override { RelEtiqueta::portDestination().clear(); }
    // Works through the focus: Enter in the code box moves on to the count box, and Enter there
    // stores the entry and brings the focus back. Each part therefore has to be accepted before
    // the next is typed.
    void add(const std::string& code, const std::string& count)
    {
        d.click(f->TxtProduto);
        d.type(code + "\n" + count + "\n");
    }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < f->LstProduto.listCount(); ++i)
            out.push_back(f->LstProduto.list(i));
        return out;
    }
    // Read in binary so that the CR LF pairs are compared as written. A file that does not exist
    // gives an empty string.
    std::string sent() const
    {
        std::ifstream in(port, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The order of these members matters: port is built from shop.path(), so shop must be
    // constructed before it. Destruction runs backwards, which ends the driver before its
    // database. f only points at the form that d.start returned and is not deleted here.
    testsupport::RegisterTestDatabase shop;
    std::string port = (std::filesystem::path(shop.path()).parent_path() / "porta-etiquetas.prn").string();
    ui::Driver d;
    RelEtiqueta* f = nullptr;
};

TEST_F(Labels, OneEntryPerProductReplacedInPlace)
{
    EXPECT_EQ(f->caption(), "Etiquetar Produtos");
    EXPECT_EQ(f->LblItens.caption(), "Nenhum produto incluído.");
    EXPECT_EQ(d.focused(), &f->TxtProduto);
    add("12", "1500");
    add("13", "2");
    // An entry is the eight-digit code, a blank, the name padded or cut to 50 characters, a blank,
    // and the count right-aligned in 15 places with a thousands point.
    EXPECT_EQ(entries(), (std::vector<std::string>{
                             "00000012 Parafuso                                                     1.500",
                             "00000013 Prego Com Cabeça Para Madeira De Lei E Outras Util               2"}));
    // The total is 1500 + 2 = 1502, written without the thousands point that the list uses.
    EXPECT_EQ(f->LblItens.caption(), "2 produtos incluídos. 1502 etiquetas.");
    EXPECT_EQ(d.focused(), &f->TxtProduto);
    EXPECT_EQ(f->LblDescProduto.caption(), "");
    // The same code again: its count is shown, and a new one replaces the entry.
    d.click(f->TxtProduto);
    d.type("12");
    // Leaving the code box is what looks up the product and fetches the count already listed for
    // it.
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->LblDescProduto.caption(), "Parafuso");
    EXPECT_EQ(f->TxtQuantidade.text(), "1.500");
    d.click(f->TxtQuantidade);
    // Emptied directly, so that the 0 typed next does not join the 1.500 already shown.
    f->TxtQuantidade.setText("");
    d.type("0\n");
    EXPECT_EQ(f->LstProduto.listCount(), 2);
    // The count column starts at offset 60: 8 for the code, 1 blank, 50 for the name, 1 blank. A
    // count of 0 is accepted and keeps the entry, so the total falls from 1502 to 0 + 2 = 2.
    EXPECT_EQ(f->LstProduto.list(0).substr(60), "              0");
    EXPECT_EQ(f->LblItens.caption(), "2 produtos incluídos. 2 etiquetas.");
}

TEST_F(Labels, CounterTexts)
{
    struct Case {
        int entries;
        std::int64_t labels;
        const char* text;
    };
    // The labels part is left out when the total is 0, and each noun has its own singular.
    // 5000000000 does not fit in 32 bits, so the total has to stay 64 bits wide all the way into
    // the text.
    for (const Case& c : {Case{0, 0, "Nenhum produto incluído."}, Case{1, 0, "1 produto incluído."},
                          Case{1, 1, "1 produto incluído. 1 etiqueta."}, Case{3, 5000000000, "3 produtos incluídos. 5000000000 etiquetas."}})
        EXPECT_EQ(RelEtiqueta::counterText(c.entries, c.labels), c.text);
}

TEST_F(Labels, CodeAndCountBoxes)
{
    d.type("1a");   // a letter empties the code box
    EXPECT_EQ(f->TxtProduto.text(), "");
    d.click(f->TxtQuantidade);   // not before a product
    EXPECT_EQ(d.focused(), &f->TxtProduto);
    // An unknown code is refused on Enter and the box emptied, which lets the 14 below be typed
    // without clearing it first.
    d.type("99\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este produto não está cadastrado.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtProduto.text(), "");
    d.type("14\n");
    EXPECT_EQ(d.focused(), &f->TxtQuantidade);
    EXPECT_EQ(f->LblDescProduto.caption(), "Bucha");
    // A refused separator leaves the digits before it in place, unlike the letter that empties the
    // code box: 1, 5 and 2 remain as 152.
    d.type("1,5.2");   // "." and "," are refused
    EXPECT_EQ(f->TxtQuantidade.text(), "152");
}

TEST_F(Labels, Removing)
{
    d.click(f->CmdRemover);   // nothing listed: back to the code box
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.focused(), &f->TxtProduto);
    add("12", "1");
    add("13", "2");
    add("14", "3");
    // Adding entries selects none of them, so the removal is refused and the focus goes to the
    // list, where the choice has to be made.
    d.click(f->CmdRemover);   // nothing selected
    EXPECT_EQ(d.lastMessage().text, "Por favor, selecione o produto a ser excluído.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.focused(), &f->LstProduto);
    // Indexes count from 0, so 2 is the third entry, product 14. Once it is gone the selection
    // falls back to index 1 and the total is 1 + 2 = 3.
    d.chooseItem(f->LstProduto, 2);
    d.click(f->CmdRemover);   // the last one: the new last one is selected and shown
    EXPECT_EQ(f->LstProduto.listCount(), 2);
    EXPECT_EQ(f->LstProduto.listIndex(), 1);
    EXPECT_EQ(f->TxtProduto.text(), "00000013");
    EXPECT_EQ(f->TxtQuantidade.text(), "2");
    EXPECT_EQ(f->LblItens.caption(), "2 produtos incluídos. 3 etiquetas.");
    d.click(f->CmdLimpar);
    EXPECT_EQ(f->LstProduto.listCount(), 0);
    EXPECT_EQ(f->LblItens.caption(), "Nenhum produto incluído.");
}

TEST_F(Labels, PrintSendsTheSampleLabelToThePort)
{
    // Answers are queued before the click, because the question is asked and answered while the
    // click is being handled.
    d.answer(ui::mb::No);
    d.click(f->CmdImpressora);
    EXPECT_EQ(d.lastMessage().text, "Tudo pronto para prosseguir a impressão?");
    EXPECT_EQ(d.lastMessage().style, 292);
    EXPECT_FALSE(std::filesystem::exists(port));

    d.answer(ui::mb::Yes);
    d.click(f->CmdImpressora);
    EXPECT_EQ(d.lastMessage().text, "Teste novo");
    EXPECT_EQ(d.lastMessage().title, "Dolvex");
    // The list is empty here: the sample label is sent whatever has been entered. The comparison
    // covers the whole file, including the CR LF after the last command.
    EXPECT_EQ(sent(), "OD\r\nN\r\nD10\r\nS2\r\nZB\r\nQ600, 20\r\nq832\r\n"
                      "A042,030,0,4,2,2,N,\"Teste de Etiqueta\"\r\nLO22,080,772,5\r\n"
                      "A034,092,0,2,1,1,R,\"Titulo 1\"\r\nA034,116,0,5,3,3,N,\"C.1\"\r\n"
                      "A370,092,0,2,1,1,R,\"Titulo2\"\r\nA368,116,0,5,3,3,N,\"C.2\"\r\n"
                      "LO356,85,5,184\r\nLO22,264,772,5\r\nLO22,462,772,2\r\n"
                      "A42,470,0,3,1,1,N,\"Modelo Criado por: Marcos\"\r\n"
                      "A42,498,0,3,1,1,N,\"Teste de campo de impressao\"\r\n"
                      "X22,15,5,796,530\r\nP1\r\nFE\r\n");
}

TEST_F(Labels, APortThatCannotBeWrittenIsReported)
{
    // The port file's own name is used as a folder. It does not exist in this test, so the path
    // below it cannot be opened.
    RelEtiqueta::portDestination() = "file:" + port + "/nao/existe.prn";
    d.answer(ui::mb::Yes);
    d.click(f->CmdImpressora);
    EXPECT_EQ(d.lastMessage().style, 16);
    // Searching from position 0 with rfind tests the beginning only; the rest of the message is
    // left open.
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Não foi possível enviar as etiquetas para a impressora.", 0), 0u);
}

// Without a port of its own the labels go to a print queue: the printer
// chosen in the printer set-up, else the system's default one; only without
// any queue are they written beside the database, and the clerk is told where.
class LabelQueue : public Labels {
protected:
    // The base constructor has already started the form with a file destination. Clearing it here
    // still works because the destination is looked up when printing. PATH is reduced to the
    // test's own folder, so a real lp on the machine cannot be found and no paper is printed.
    LabelQueue()
    {
        RelEtiqueta::portDestination().clear();
        std::filesystem::create_directories(bin);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", bin.c_str(), 1);
    }
    // PATH and the chosen printer belong to the whole process, so both are put back for the tests
    // that follow; the base destructor then clears the destination.
    ~LabelQueue() override
    {
        setenv("PATH", oldPath.c_str(), 1);
        core::FrmImpressora::ChosenPrinter().clear();
    }
    // A stand-in for the print system's `lp`: keeps its arguments and bytes,
    // and fails as lp does without a default queue when asked to.
    void fakeLp(bool noDefaultQueue)
    {
        const std::filesystem::path lp = bin / "lp";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is run. With noDefaultQueue, a call without -d exits with 1 before writing
        // anything. cat needs its full path because PATH holds only the test's folder.
        std::ofstream(lp) << "#!/bin/sh\n"
                          << (noDefaultQueue ? "case \"$*\" in *-d*) ;; *) exit 1 ;; esac\n" : "")
                          << "echo \"$@\" > '" << (bin / "args").string() << "'\n"
                          << "/bin/cat > '" << (bin / "bytes").string() << "'\n";
        // A newly written file is not executable; without this the script could not be started as
        // lp.
        std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
    }
    std::string read(const std::filesystem::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void print()
    {
        d.answer(ui::mb::Yes);
        d.click(f->CmdImpressora);
    }

    // These initialisers may use shop because the base class is fully constructed before them.
    std::filesystem::path bin = std::filesystem::path(shop.path()).parent_path() / "bin";
    std::filesystem::path beside = std::filesystem::path(shop.path()).parent_path() / "Etiquetas.prn";
    std::string oldPath;
};

TEST_F(LabelQueue, TheBytesGoToTheChosenPrinterOrTheDefaultQueue)
{
    struct Case {
        const char* chosen;
        const char* args;
    };
    // A chosen printer is passed with -d; an empty choice leaves -d out, which hands the job to
    // the default queue. The newline at the end comes from the script's echo.
    for (const Case& c : {Case{"Zebra TLP2844", "-o raw -d Zebra TLP2844\n"}, Case{"", "-o raw\n"}}) {
        SCOPED_TRACE(c.chosen);
        fakeLp(false);
        core::FrmImpressora::ChosenPrinter() = c.chosen;
        print();
        EXPECT_EQ(read(bin / "args"), c.args);
        EXPECT_EQ(read(bin / "bytes"), RelEtiqueta::sampleLabel());
        EXPECT_FALSE(std::filesystem::exists(beside));
        EXPECT_NE(d.lastMessage().style, 16);
    }
}

TEST_F(LabelQueue, WithoutAnyQueueTheFileBesideTheDatabaseIsWrittenAndNamed)
{
    // There are two ways to have no queue: lp is there but fails for want of a default, or lp
    // cannot be found at all. Both must end in the same file and message. No printer is chosen
    // here, so the call carries no -d.
    for (const bool lpInstalled : {true, false}) {
        SCOPED_TRACE(lpInstalled ? "no default queue" : "no print system");
        std::filesystem::remove(bin / "lp");
        // Without this the second pass could read the file left by the first and pass without
        // printing.
        std::filesystem::remove(beside);
        if (lpInstalled)
            fakeLp(true);
        print();
        EXPECT_EQ(read(beside), RelEtiqueta::sampleLabel());
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_NE(d.lastMessage().text.find("'" + beside.string() + "'"), std::string::npos) << d.lastMessage().text;
    }
}

}  // namespace
