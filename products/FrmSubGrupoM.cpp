/*
 * Takes the clerk through a product sub-group in a fixed order: the group first, then a proposed
 * code, then the description, which decides between a new sub-group and a stored one. The
 * constructor describes the table to the base register and wires the box events, and those events
 * move the screen between Cleared, New and Shown. A stored row is displayed by filling the boxes,
 * setting Shown and then calling rememberKey and keepShownRecord, in that order. Group and
 * sub-group codes pass to and from the list and register windows through shared globals, so when
 * those are cleared, set and read matters.
 */
#include "products/FrmSubGrupoM.h"

#include "core/LookupList.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "products/FrmGrupoM.h"
#include "products/PesquisaGrupoM.h"
#include "products/PesquisaSubGrupoM.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
// Runs during static initialisation and enters the window in the registry under its name, with the
// lambda that opens it modally; the constant is there only to make the call happen.
const bool registered = core::RegisterWindow("FrmSubGrupoM", [] { ui::form<FrmSubGrupoM>().show(ui::Modal); });

// Enter and Backspace must pass along with the digits: the group box replaces whatever fails this
// test, so Enter would never reach groupEnter and a typed digit could not be erased.
bool digitOrEditKey(int keyAscii)
{
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == ui::Key::Enter || keyAscii == ui::Key::Back;
}
}  // namespace

FrmSubGrupoM::FrmSubGrupoM() : core::RegisterWindow("FrmSubGrupoM")
{
    setClientSize(6735, 2310);
    lblGrupo2.setCaption("Grupo......:");
    lblGrupo2.move(240, 300, 1095, 255);
    TxtCodGrupo.move(1440, 270, 615, 285);
    TxtCodGrupo.setMaxLength(3);
    CmdPesquisa.move(2100, 240, 375, 345);
    lblGrupo.move(2580, 300, 3855, 255);
    lblCodSubGrupo.setCaption("SubGrupo...:");
    lblCodSubGrupo.move(240, 780, 1095, 255);
    TxtCodigo.move(1440, 750, 615, 285);
    TxtCodigo.setMaxLength(3);
    TxtCodigo.setLocked(true);
    cmdPesquisa1.move(2100, 720, 375, 345);
    TxtDescricao.move(2580, 750, 3855, 285);
    TxtDescricao.setMaxLength(30);
    for (ui::TextBox* box : {&TxtCodGrupo, &TxtCodigo, &TxtDescricao})
        box->setFontName("Courier New");
    TxtCodGrupo.setHint("Digite aqui o código do grupo.");
    TxtCodigo.setHint("Código do subgrupo gerado automaticamente pelo sistema.");
    TxtDescricao.setHint("Digite aqui a descrição do sub-grupo.");
    CmdPesquisa.setHint("Abre uma janela de consulta de grupos cadastrados.");
    cmdPesquisa1.setHint("Abre uma janela de subgrupos cadastrados.");
    // GroupTable is a recordset of its own, so looking up a group does not move the sub-group
    // table returned by table().
    useTable("GrupoM", "GrupoM1", GroupTable);

    core::RegisterSpec spec;
    spec.caption = "Cadastro de SubGrupos de Produtos";
    spec.windowHint = "Tela para cadastramento de sub-grupos.";
    spec.table = "SubGrupoM";
    spec.keyIndex = "SubGrupoM3";
    spec.descriptionIndex = "SubGrupoM4";
    spec.fields = {
        {.name = "CodGrupo",
         .control = &TxtCodGrupo,
         .emptyOnDelete = "OPERAÇÃO ILEGAL!!! Você não pode apagar o codigo do grupo e tentar fazer modificações ou "
                          "exclusão no mesmo registro."},
        {.name = "DescGrupo", .control = &lblGrupo},
        {.name = "CodSubGrupo",
         .control = &TxtCodigo,
         .emptyOnSave = "O campo do código do subgrupo não deve ficar vazio.",
         .emptyOnAlter = "O campo do codigo do subgrupo não deve ficar vazio."},
        {.name = "DescSubGrupo",
         .control = &TxtDescricao,
         .emptyOnSave = "O campo de descricao do subgrupo não deve ficar vazio.",
         .emptyOnAlter = "O campo de descrição do grupo não deve ficar vazio."},
    };
    // The group comes first in the key, and groupEnter depends on that: it compares
    // shownKey().front() with the group box.
    spec.keyFields = {"CodGrupo", "CodSubGrupo"};
    spec.descriptionFields = {"CodGrupo", "DescSubGrupo"};
    // The key boxes get their key and focus handling from the handlers below.
    spec.keyEntry = core::KeyEntry::Custom;
    spec.series = "SubGrupoM";
    spec.handOver = &core::SelectedSubgroupCode;
    spec.handOverField = "CodSubGrupo";
    spec.alsoEmptied = {&core::SelectedGroupCode};
    spec.asksPermission = false;
    spec.closeHint = "Por favor clique com o mouse p/ fechar a tela.";
    spec.messages.duplicateOnSave = "OPERAÇÃO ILEGAL!!! Você esta tentando gravar o nome de um subgrupo já cadastrado "
                                    "no sistema com mesmo grupo. VERIFIQUE!!!";
    spec.messages.duplicateOnAlter = "Atenção!!! Você esta tentando gravar o nome de um subgrupo já cadastrado no "
                                     "sistema com outro grupo. VERIFIQUE!!!";
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo do grupo ou do subgrupo e "
                                 "tentar fazer modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL!!! Você não pode apagar o codigo do subgrupo e tentar fazer "
                                  "modificações ou exclusão no mesmo registro.";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do subgrupo de um registro novo.";
    setup(spec);
    CmdFechar.setCaption("Fechar");
    CmdFechar.setHint("Fecha a janela atual.");
    // The group code is dropped before the deletion, because groupGotFocus fills an empty group
    // box from that global and could bring back the group just removed from the screen.
    CmdExcluir.Click = [this] {
        core::SelectedGroupCode.clear();
        safely([this] { Excluir(); });
    };

    // The group box.
    TxtCodGrupo.KeyPress = [this](int& keyAscii) {
        if (!digitOrEditKey(keyAscii))
            keyAscii = 1;
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { groupEnter(); });
        }
    };
    TxtCodGrupo.Change = [this] {
        // The first key that changes the group of a sub-group shown drops
        // that sub-group, which belongs to the group it was shown under; a
        // new one's code is proposed again under the group it goes to.
        if (TxtCodGrupo.hasFocus() && !TxtCodGrupo.text().empty() && TxtCodGrupo.text() != groupAtEntry_
            && !TxtCodigo.text().empty()) {
            // The comparison is with the text the box held on entry, so one key is enough: with
            // 005 on entry, Backspace leaves 00, which differs, and the sub-group goes at once.
            if (state() == State::Shown) {
                // The description is emptied before the code and the state are reset, because its
                // Change handler proposes a code and sets New when the box goes empty; in the
                // other order the screen would end as a new sub-group.
                TxtDescricao.setText("");
                forgetKey();
                TxtCodigo.setText("");
                setState(State::Cleared);
            } else {
                TxtCodigo.setText("");
            }
        }
        if (!TxtCodGrupo.text().empty())
            return;
        lblGrupo.setCaption("");
        TxtCodigo.setText("");
        TxtDescricao.setText("");
        // Set last for the same reason: the description's Change handler sets New, and a screen
        // without a group has to end as Cleared.
        setState(State::Cleared);
    };
    TxtCodGrupo.GotFocus = [this] { safely([this] { groupGotFocus(); }); };
    // Once a group is typed, the focus goes on to the description box, past the locked code box,
    // and the group is published for the windows that read the global.
    TxtCodGrupo.LostFocus = [this] {
        if (TxtCodGrupo.text().empty())
            return;
        paintNormal(TxtCodGrupo);
        core::SelectedGroupCode = TxtCodGrupo.text();
        TxtDescricao.setFocus();
    };
    // A click passes through the group box: the sub-group shown, or the one
    // being typed, stays until a key changes the group.
    TxtCodGrupo.Click = [] {};

    // The code box is locked: the window numbers the sub-groups.
    TxtCodigo.GotFocus = [this] {
        if (TxtCodGrupo.text().empty())
            TxtCodGrupo.setFocus();
        else
            paintFocused(TxtCodigo);
    };
    TxtCodigo.Click = [this] {
        if (TxtCodGrupo.text().empty()) {
            TxtCodGrupo.setFocus();
            return;
        }
        // A click over a sub-group shown or being typed passes through.
        if (state() == State::Shown || !TxtDescricao.text().empty())
            return;
        // Only an empty description on a screen that is not Shown gets this far, so a fresh code
        // overwrites nothing the clerk typed.
        safely([this] { propose(); });
        TxtDescricao.setFocus();
        TxtDescricao.setText("");
        setState(State::New);
    };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtDescricao.setFocus();
        }
    };
    TxtCodigo.Change = [this] {
        if (TxtCodGrupo.text().empty())
            TxtDescricao.setText("");
    };
    TxtCodigo.LostFocus = [this] {
        paintNormal(TxtCodigo);
        if (TxtCodigo.text().empty() && !TxtCodGrupo.text().empty())
            safely([this] { propose(); });
    };

    // The description box.
    TxtDescricao.Change = [this] {
        // Emptying the description is how a new sub-group is started: over a stored one, deleting
        // the last character replaces its code with a proposed one and sets New, so the screen no
        // longer stands for an alteration.
        if (TxtDescricao.text().empty()) {
            safely([this] { propose(); });
            setState(State::New);
        }
        properCaseAtEnd(TxtDescricao);
    };
    TxtDescricao.GotFocus = [this] {
        if (TxtCodGrupo.text().empty())
            TxtCodGrupo.setFocus();
        else
            paintFocused(TxtDescricao);
        CmdLimpar.setEnabled(true);
        // A code of 000 counts as no code yet, just like an empty box; any other code is left
        // alone, so coming back to the description does not renumber the sub-group.
        if (TxtCodigo.text().empty() || TxtCodigo.text() == "000")
            safely([this] { propose(); });
    };
    TxtDescricao.KeyPress = [this](int& keyAscii) { descriptionKey(keyAscii); };

    CmdPesquisa.Click = [this] {
        safely([this] {
            // The list closed with nothing chosen, or the group the box
            // holds chosen again, leaves the sub-group shown, and what was
            // typed over it, as they were: the clerk only looked.
            const std::string held = TxtCodGrupo.text();
            std::string chosen;
            const core::Listed listed = core::ChooseFromList(
                {[] { ui::form<PesquisaGrupoM>().show(ui::Modal); }, &core::SelectedGroupCode, held, {}, {},
                 [&chosen](const std::string& key) { chosen = key; }, false});
            if (listed == core::Listed::Shown) {
                core::SelectedGroupCode = held;
                TxtCodigo.setFocus();
                return;
            }
            if (chosen.empty()) {
                TxtCodGrupo.setFocus();
                return;
            }
            // LimpaCampos clears the global group code as well as the screen, so the choice waits
            // in the local variable and is put back into the global and the box only afterwards.
            core::SelectedGroupCode.clear();
            LimpaCampos();
            setState(State::Cleared);
            core::SelectedGroupCode = chosen;
            TxtCodGrupo.setText(chosen);
            showGroup();
        });
    };
    cmdPesquisa1.Click = [this] { safely([this] { pickSubgroup(); }); };
}

// The global goes together with the boxes: a group code left in it would be filled into the
// emptied group box the next time that box took the focus.
void FrmSubGrupoM::LimpaCampos()
{
    RegisterWindow::LimpaCampos();
    core::SelectedGroupCode.clear();
}

void FrmSubGrupoM::LimpaCamposFoco()
{
    RegisterWindow::LimpaCamposFoco();
    core::SelectedGroupCode.clear();
}

// Overwrites the code box whatever it holds, so a caller that must keep the code of a sub-group
// shown has to test for it first.
void FrmSubGrupoM::propose()
{
    TxtCodigo.setText(BuscaCodigo());
}

// A group that is not found returns false before anything on the screen changes, which leaves each
// caller to decide whether to ask, empty the box or switch the buttons off.
bool FrmSubGrupoM::showGroup()
{
    GroupTable.setIndex("GrupoM1");
    GroupTable.seek("=", {rt::Value(TxtCodGrupo.text())});
    if (GroupTable.noMatch())
        return false;
    // A group stored without a description is still accepted; its label just stays blank.
    const rt::Value name = GroupTable.field("Descricao");
    lblGrupo.setCaption(name.isNull() ? std::string() : name.toText());
    // The code is filled in before the focus moves, so the description's GotFocus handler finds
    // one there and does not propose a second time.
    propose();
    TxtDescricao.setFocus();
    CmdGravar.setEnabled(true);
    CmdLimpar.setEnabled(true);
    return true;
}

// Enter has three outcomes: an empty box opens the group list, the group of the sub-group shown
// only moves the focus on, and any other code is sought, with an offer to register it when it is
// missing.
void FrmSubGrupoM::groupEnter()
{
    if (TxtCodGrupo.text().empty()) {
        lblGrupo.setCaption("");
        // Cleared before the list opens, so a list closed without a choice reads back as empty and
        // not as the group used before.
        core::SelectedGroupCode.clear();
        ui::form<PesquisaGrupoM>().show(ui::Modal);
        TxtCodGrupo.setText(core::SelectedGroupCode);
        // The empty test comes first, so showGroup never seeks an empty code; with no choice, or
        // one that is not registered, there is nothing to save or clear and both buttons go off.
        if (TxtCodGrupo.text().empty() || !showGroup()) {
            CmdGravar.setEnabled(false);
            CmdLimpar.setEnabled(false);
        }
        return;
    }
    // The padding to three places has to come before both the comparison with the shown key and
    // the seek, since a shorter typed code would match neither.
    TxtCodGrupo.setText(rt::PadCode(rt::Value(TxtCodGrupo.text()), 3));
    // Enter on the group of the sub-group shown moves on over it as the
    // clerk left it.
    if (state() == State::Shown && !shownKey().empty() && TxtCodGrupo.text() == shownKey().front()) {
        // Going through showGroup here would propose a new code over that of the sub-group shown.
        TxtDescricao.setFocus();
        return;
    }
    if (!showGroup()) {
        core::Beep();
        if (ask("Atenção!!! Este grupo não está cadastro. Deseja cadastrar?")) {
            TxtCodGrupo.setText("");
            lblGrupo.setCaption("");
            // Emptied before FrmGrupoM opens, so the code read back afterwards can only have been
            // set during that visit; an empty one sends the clerk back to the group box.
            core::SelectedGroupCode.clear();
            ui::form<FrmGrupoM>().show(ui::Modal);
            TxtCodGrupo.setText(core::SelectedGroupCode);
            if (TxtCodGrupo.text().empty()) {
                TxtCodGrupo.setFocus();
                lblGrupo.setCaption("");
            } else {
                showGroup();
            }
        } else {
            TxtCodGrupo.setText("");
            lblGrupo.setCaption("");
            TxtCodGrupo.setFocus();
        }
    }
    CmdLimpar.setEnabled(true);
}

void FrmSubGrupoM::groupGotFocus()
{
    paintFocused(TxtCodGrupo);
    // The Change handler measures each key against this copy, so it has to be taken on every
    // entry, before the clerk can type.
    groupAtEntry_ = TxtCodGrupo.text();
    // Passing through the group box (Shift+Tab, the Tab round, a click)
    // keeps the sub-group shown and what is typed over it, or the new one
    // being typed: the first key that changes the group drops it.
    if (state() != State::Shown) {
        CmdGravar.setEnabled(!TxtCodigo.text().empty());
        CmdLimpar.setEnabled(!TxtCodigo.text().empty());
    }
    // A group handed over by the window that opened this one fills the
    // empty box.
    if (core::SelectedGroupCode.empty() || !TxtCodGrupo.text().empty())
        return;
    TxtCodGrupo.setText(core::SelectedGroupCode);
    // A group handed over but not registered stays in the box for the clerk to correct, with
    // saving and clearing off until then.
    if (!showGroup()) {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(false);
    }
}

// On Enter an empty description opens the sub-group list, a description already stored under the
// group brings up its record for alteration, and an unknown one goes on to the save button as a
// new sub-group.
void FrmSubGrupoM::descriptionKey(int& keyAscii)
{
    dropLeadingSpace(TxtDescricao, keyAscii);
    if (keyAscii != ui::Key::Enter)
        return;
    keyAscii = 0;
    safely([this] {
        if (TxtDescricao.text().empty()) {
            TxtCodigo.setText("");
            TxtDescricao.setText("");
            core::SelectedSubgroupCode.clear();
            core::SelectedGroupCode = TxtCodGrupo.text();
            ui::form<PesquisaSubGrupoM>().show(ui::Modal);
            TxtCodigo.setText(core::SelectedSubgroupCode);
            if (TxtCodigo.text().empty()) {
                // The code box was emptied before the list opened, so without a choice a code has
                // to be proposed again.
                propose();
                setState(State::New);
                TxtDescricao.setFocus();
                return;
            }
            // The code alone is enough for this seek, because sub-groups are numbered over the
            // whole table and not within each group.
            table().setIndex("SubGrupoM5");
            table().seek("=", {rt::Value(TxtCodigo.text())});
            if (table().noMatch())
                return;
            TxtDescricao.setText(table().field("DescSubGrupo").toText());
            setState(State::Shown);
            rememberKey(currentKey());
            // The alteration writes only what the clerk changes after this.
            keepShownRecord();
            TxtDescricao.setFocus();
            return;
        }
        if (seekDescription(TxtDescricao.text())) {
            TxtCodigo.setText(table().field("CodSubGrupo").toText());
            setState(State::Shown);
            rememberKey(currentKey());
            keepShownRecord();
            CmdAlterar.setFocus();
            return;
        }
        if (TxtCodigo.text().empty()) {
            say(16, spec().messages.keyFirst, false);
            TxtCodGrupo.setText("");
            TxtCodGrupo.setFocus();
        }
        // A disabled button is not given the focus; when saving is off, the focus stays where it
        // is.
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
    });
}

void FrmSubGrupoM::pickSubgroup()
{
    if (TxtCodGrupo.text().empty()) {
        TxtCodGrupo.setFocus();
        return;
    }
    core::SelectedGroupCode = TxtCodGrupo.text();
    // The list closed with nothing chosen, or the sub-group shown chosen
    // again, leaves the sub-group shown, or the new one being typed, as it
    // was: the clerk only looked. Under a group alone it starts a new
    // sub-group.
    const core::Listed listed =
        core::ChooseFromList({[] { ui::form<PesquisaSubGrupoM>().show(ui::Modal); }, &core::SelectedSubgroupCode,
                              shows(keyOnScreen()) ? TxtCodigo.text() : "", {}, {}, {}, false});
    // Only a sub-group really shown hands its code to the list as the current one; a code merely
    // proposed is passed as empty, so it is not taken for a stored row.
    if (listed == core::Listed::Shown) {
        TxtDescricao.setFocus();
        return;
    }
    if (core::SelectedSubgroupCode.empty()) {
        // A code already proposed is kept, so looking through the list does not renumber a
        // sub-group being typed.
        if (TxtCodigo.text().empty()) {
            propose();
            setState(State::New);
        }
        TxtDescricao.setFocus();
        return;
    }
    // Has to come before the chosen code is written: emptying the description makes its Change
    // handler propose a code, which would otherwise replace the choice.
    TxtDescricao.setText("");
    TxtCodigo.setText(core::SelectedSubgroupCode);
    // Sought by group and code together, unlike the seek in descriptionKey, so a choice that does
    // not belong to the group on the screen is not shown.
    if (!seekKey(keyOnScreen()))
        return;
    TxtDescricao.setText(table().field("DescSubGrupo").toText());
    TxtDescricao.setFocus();
    setState(State::Shown);
    // groupEnter reads this key back through shownKey() to recognise the group of the sub-group
    // shown; forgetKey undoes it when the group changes.
    rememberKey(currentKey());
    keepShownRecord();
}

}  // namespace products
