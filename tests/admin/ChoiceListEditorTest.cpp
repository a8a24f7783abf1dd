// "Ustawienia/Listy parametrów" from the main window's menu on the real
// engine: values added, renamed and deleted in the tree, many values at
// once, and school types through their own dialog.
#include "admin/choicelists/TFEdListWiele.h"
#include "admin/choicelists/TFEdList_szkola.h"
#include "admin/choicelists/TFSzkolaTyp.h"
#include "controls/WindowFit.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandIds.h"
#include "shell/TMain.h"
#include "tests/support/MadeAheadRoad.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

using namespace szk;

namespace
{
// Answers the value prompt with a text (Cancel when typed is empty).
class ValuePrompt : public wxExpectModalBase<wxTextEntryDialog, ValuePrompt>
{
public:
    ValuePrompt(const wxString& offered, const wxString& typed) : offered(offered), typed(typed) {}

protected:
    // The method returns int, so the checks are EXPECT ones: a failed ASSERT does a plain return,
    // which does not compile here.
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Wprowadzenie danych");
        // Compared before the field is overwritten: a new value starts from an empty prompt, an
        // edited one from its present text.
        EXPECT_EQ(dialog->GetValue(), offered);
        dialog->SetValue(typed);
        return typed.empty() ? wxID_CANCEL : wxID_OK;
    }

private:
    wxString offered, typed;
};

// Works the list editor's commands by calling them on the dialog or through the menu, with a modal
// expectation answering each prompt, question and box. Labels and Child read the tree the operator
// sees, while Active reads the table, and most tests compare both after a command. Tests that make
// the dialog themselves call BuildTree first, because nothing has shown it. The window remembers
// how each list stood when it was read, which is why the order of reading, outside writes and
// replacing matters in the tests about refusals.
class ChoiceListEditorTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // The window is left hidden: it serves as a parent and as the target of menu events. The
        // test of the window made ahead shows it itself.
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            // The window is closed while the configuration store is still open, and the engine of
            // the base fixture goes last, in the reverse order of SetUp.
            test::CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }
    // Hands the command straight to the window's handlers, so no menu has to be built first.
    // ProcessWindowEvent runs the handler before it returns, hence a dialog the handler shows is
    // answered within this call.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }
    // Goes through the direct children of the node in tree order, so a comparison with a vector
    // checks the order as well as the texts. A node without children gives an empty vector.
    static std::vector<wxString> Labels(wxTreeCtrl* tree, const wxTreeItemId& node)
    {
        std::vector<wxString> labels;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId i = tree->GetFirstChild(node, cookie); i.IsOk();
             i = tree->GetNextChild(node, cookie))
            labels.push_back(tree->GetItemText(i));
        return labels;
    }
    // Gives the first direct child whose label matches exactly, or an invalid item when there is
    // none, so callers can ask IsOk of the result.
    static wxTreeItemId Child(wxTreeCtrl* tree, const wxTreeItemId& node, const wxString& label)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId i = tree->GetFirstChild(node, cookie); i.IsOk();
             i = tree->GetNextChild(node, cookie))
            if (tree->GetItemText(i) == label)
                return i;
        return wxTreeItemId();
    }
    // The many-values dialog filled and saved; its questions and boxes are
    // the expectations that follow it.
    static auto ManyValues(const wxString& lines, bool replace)
    {
        // Both parameters are captured by value, because the expectation runs after this function
        // has returned.
        return test::ExpectAnswered<TFEdListWiele>(
            [lines, replace](TFEdListWiele& d)
            {
                d.GetLines()->SetValue(lines);
                d.GetReplace()->SetValue(replace);
                // The outcome is not checked here, since the same helper serves saves that must be
                // refused. The boxes expected after it and the stored rows tell the two apart.
                d.Save();
                return d.GetReturnCode();
            });
    }
    std::string Active(const char* group)
    {
        // Joins the active values of one list with a bar, sorted by ID_PARAMETR in the inner
        // query: two values give "Stary|Obcy". Deleted and replaced values drop out through the
        // STATUS = 1 condition.
        return Scalar((std::string("SELECT group_concat(WARTOSC_TEKST, '|') FROM (SELECT WARTOSC_TEKST FROM "
                                   "PARAMETR WHERE STATUS = 1 AND GRUPA = '") +
                       group + "' ORDER BY ID_PARAMETR)")
                          .c_str());
    }

    test::TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(ChoiceListEditorTest, ValuesAddedRenamedAndDeletedFromTheMenu)
{
    // Quotes, an ampersand and angle brackets would break a command's markup if they went in
    // unescaped, so the value has to come back from the engine exactly as typed.
    const wxString longText = wxString::FromUTF8("Rezygnacja \"na wniosek\" & <inne> ") + wxString('x', 40);
    const wxString renamed = wxString::FromUTF8("Przeniesienie do innej szkoły ") + wxString('y', 60);
    wxTEST_DIALOG(
        Menu(CmdParameterLists),
        test::ExpectAnswered<TFEdList_szkola>(
            [&](TFEdList_szkola& dialog) -> int
            {
                EXPECT_EQ(dialog.GetTitle(), "Listy wyboru");
                wxTreeCtrl* tree = dialog.GetTree();
                // Groups hands the number of lists back through its argument, and the root must
                // have one child for each of them.
                size_t groups = 0;
                TFEdList::Groups(groups);
                EXPECT_EQ(Labels(tree, tree->GetRootItem()).size(), groups);
                // Every list's name is shown whole, at the size the window
                // takes as it is shown.
                FitWindowToContent(&dialog);
                wxTreeItemIdValue cookie;
                for (wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), cookie); node.IsOk();
                     node = tree->GetNextChild(tree->GetRootItem(), cookie))
                {
                    wxRect text;
                    // With true the rectangle covers the label alone. The call fails for a node
                    // that is scrolled out of view, so this also asks that the lists fit the
                    // window's height.
                    EXPECT_TRUE(tree->GetBoundingRect(node, text, true));
                    EXPECT_LE(text.GetRight(), tree->GetClientSize().x) << tree->GetItemText(node);
                }
                const wxTreeItemId reasons = dialog.FindGroupNode("ST_SKRESL");
                // An ASSERT cannot leave a lambda that returns int, so the failure is recorded and
                // the dialog ended by hand. Going on would select an invalid node.
                if (!reasons.IsOk())
                {
                    ADD_FAILURE() << "no list ST_SKRESL";
                    return wxID_CANCEL;
                }

                // The checks of each command, nothing selected, root, list.
                tree->Unselect();
                // Four commands share one precondition, a selected node, and each must answer its
                // absence with the same box instead of opening a prompt.
                for (auto command : {&TFEdList::AddValue, &TFEdList::EditValue, &TFEdList::DeleteValue,
                                     &TFEdList::AddManyValues})
                    wxTEST_DIALOG((dialog.*command)(), test::ExpectBox("Wybierz element drzewa", L"Błąd"));
                // The root is a node but belongs to no list, so the first check passes and adding
                // stops at the next one. Below, a list node is enough for adding but not for
                // editing or deleting, which need a value.
                tree->SelectItem(tree->GetRootItem());
                wxTEST_DIALOG(dialog.AddValue(), test::ExpectBox(L"Wybierz jedną z list parametrów"));
                tree->SelectItem(reasons);
                wxTEST_DIALOG(dialog.EditValue(), test::ExpectBox(L"Wybierz parametr który chcesz edytować"));
                wxTEST_DIALOG(dialog.DeleteValue(), test::ExpectBox(L"Wybierz parametr który chcesz usunąć"));

                // Cancelled: nothing sent. Added: cut to 60 characters, under the list.
                wxTEST_DIALOG(dialog.AddValue(), ValuePrompt("", ""));
                // The list is empty here, which the exact comparisons below count on: they name
                // the whole content, not just the new value.
                EXPECT_TRUE(Labels(tree, reasons).empty());
                wxTEST_DIALOG(dialog.AddValue(), ValuePrompt("", longText));
                // The typed text has 33 characters followed by 40 times "x", 73 in all. At the
                // limit of 60, the first 33 and 27 of the "x" remain.
                const wxString stored = longText.Left(TFEdList::MaxPromptText);
                EXPECT_EQ(Labels(tree, reasons), std::vector<wxString>{stored});
                // Added while a value is selected: to that value's list.
                tree->SelectItem(Child(tree, reasons, stored));
                wxTEST_DIALOG(dialog.AddValue(), ValuePrompt("", L"Przeniesienie"));
                EXPECT_EQ(Labels(tree, reasons), (std::vector<wxString>{stored, L"Przeniesienie"}));

                // Renamed whole, then deleted after the question.
                tree->SelectItem(Child(tree, reasons, L"Przeniesienie"));
                // The new text has 30 characters and 60 times "y". At 90 it is longer than what
                // adding keeps, yet editing must store it uncut.
                wxTEST_DIALOG(dialog.EditValue(), ValuePrompt(L"Przeniesienie", renamed));
                EXPECT_EQ(Labels(tree, reasons), (std::vector<wxString>{stored, renamed}));
                tree->SelectItem(Child(tree, reasons, stored));
                // Cancel comes first, and the same value is still selected for the second
                // question. Had the first answer deleted it, the two calls could not end with just
                // the renamed value left.
                wxTEST_DIALOG(dialog.DeleteValue(),
                              test::ExpectBox(L"Czy usunąć element?", "Pytanie", wxID_CANCEL));
                wxTEST_DIALOG(dialog.DeleteValue(),
                              test::ExpectBox(L"Czy usunąć element?", "Pytanie", wxID_OK));
                EXPECT_EQ(Labels(tree, reasons), std::vector<wxString>{renamed});
                return wxID_OK;
            }));
    // Read from the table once the dialog has closed, so the result does not rest on what the tree
    // happened to show.
    EXPECT_EQ(Active("ST_SKRESL"), std::string(renamed.utf8_str()));
}

TEST_F(ChoiceListEditorTest, ManyValuesReplaceTheListOnce)
{
    TFEdList_szkola dialog(main);
    dialog.BuildTree();
    wxTreeCtrl* tree = dialog.GetTree();
    const wxTreeItemId jobs = dialog.FindGroupNode("ST_ZREZYG");
    tree->SelectItem(jobs);
    wxTEST_DIALOG(dialog.AddValue(), ValuePrompt("", "Stary"));
    // A value is selected, not its list: the command must find the list from it, as AddValue does.
    tree->SelectItem(Child(tree, jobs, "Stary"));

    // Blank lines alone are no list: nothing is emptied.
    wxTEST_DIALOG(dialog.AddManyValues(), ManyValues(" \n\t\n", true),
                  test::ExpectBox(L"Lista dodawanych parametrów jest pusta", L"Błąd"));
    // Replacing was ticked, so the empty input has to be refused before the old values are
    // removed.
    EXPECT_EQ(Active("ST_ZREZYG"), "Stary");

    const wxString longLine = wxString('z', 120);
    wxTEST_DIALOG(
        dialog.AddManyValues(),
        ManyValues(wxString::FromUTF8("  Tokarz  \r\n\nŚlusarz \"A\" & <B>\n") + longLine + "\n", true),
        wxExpectModal<wxMessageDialog>(wxID_YES).Describe("replace question"),
        test::ExpectBox("Parametry zapisane poprawnie", "Informacja"));
    // Four lines give three values. "Tokarz" loses its blanks and the carriage return, the empty
    // line is dropped, the inner quotes and brackets stay, and the 120 times "z" are cut to 100.
    const std::vector<wxString> expected{"Tokarz", wxString::FromUTF8("Ślusarz \"A\" & <B>"),
                                         longLine.Left(100)};
    // The node found before the save is used again, so the command has to refresh the list's
    // children and keep the list node itself.
    EXPECT_EQ(Labels(tree, jobs), expected);
    EXPECT_EQ(
        Active("ST_ZREZYG"),
        std::string((wxString::FromUTF8("Tokarz|Ślusarz \"A\" & <B>|") + longLine.Left(100)).utf8_str()));

    // No to the question keeps the old values and adds the new.
    wxTEST_DIALOG(dialog.AddManyValues(), ManyValues("Kucharz", true),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("replace question"),
                  test::ExpectBox("Parametry zapisane poprawnie"));
    // Three values from the replace above and one new make four, with the new one at the end.
    EXPECT_EQ(Labels(tree, jobs).size(), 4u);
    EXPECT_EQ(Labels(tree, jobs).back(), "Kucharz");
}

// A list replaced after another workstation added to it since it was shown:
// refused, the other's value kept; read again, the replace goes through.
TEST_F(ChoiceListEditorTest, ReplacingAListChangedElsewhereIsRefused)
{
    TFEdList_szkola dialog(main);
    dialog.BuildTree();
    wxTreeCtrl* tree = dialog.GetTree();
    const wxTreeItemId jobs = dialog.FindGroupNode("ST_ZREZYG");
    tree->SelectItem(jobs);
    // The window's own add moves the list's counter on with it.
    wxTEST_DIALOG(dialog.AddValue(), ValuePrompt("", "Stary"));
    // The row is written past this window, so its tree and the counter it remembers stay as they
    // were after its own add.
    ASSERT_TRUE(
        OtherWorkstation("<PARAMETR_NOWY GRUPA=\"ST_ZREZYG\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Obcy\"/>"));
    // Selecting the node does not bring the window up to date: the save that follows must still be
    // refused.
    tree->SelectItem(jobs);
    wxTEST_DIALOG(dialog.AddManyValues(), ManyValues("Nowy", true),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("replace question"),
                  test::BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
    // The refusal leaves the list whole: "Stary" was not removed, and "Nowy" was not added next to
    // the other operator's value.
    EXPECT_EQ(Active("ST_ZREZYG"), "Stary|Obcy");

    // Shown again, the list is replaced.
    dialog.BuildTree();
    // The node is looked up again, because the one found earlier belongs to the tree as it was
    // before BuildTree ran.
    tree->SelectItem(dialog.FindGroupNode("ST_ZREZYG"));
    wxTEST_DIALOG(dialog.AddManyValues(), ManyValues("Nowy", true),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("replace question"),
                  test::ExpectBox("Parametry zapisane poprawnie"));
    EXPECT_EQ(Active("ST_ZREZYG"), "Nowy");
}

TEST_F(ChoiceListEditorTest, SchoolTypesUseTheirOwnDialog)
{
    TFEdList_szkola dialog(main);
    dialog.BuildTree();
    wxTreeCtrl* tree = dialog.GetTree();
    const wxTreeItemId types = dialog.FindGroupNode("SZKOLA_TYP");
    // The list need not start empty, so the result is compared with what was there before.
    const std::vector<wxString> before = Labels(tree, types);
    tree->SelectItem(types);
    wxTEST_DIALOG(dialog.AddValue(),
                  test::ExpectAnswered<TFSzkolaTyp>(
                      [](TFSzkolaTyp& d)
                      {
                          EXPECT_EQ(d.GetTitle(), L"Typ szkoły");
                          // Id 0 stands for no kind chosen, which is why Save still refuses below
                          // once the description is in.
                          EXPECT_EQ(d.GetKind()->GetSelectedId(), 0);
                          // Description and kind are both missing here, and the description's box
                          // alone appears: Save checks it first and stops there.
                          wxTEST_DIALOG(d.Save(), test::ExpectBox(L"Podaj opis typu szkoły", L"Błąd"));
                          // Blanks alone are no description.
                          d.GetDescription()->SetValue("   ");
                          wxTEST_DIALOG(d.Save(), test::ExpectBox(L"Podaj opis typu szkoły", L"Błąd"));
                          d.GetDescription()->SetValue("Technikum \"A\" & B");
                          wxTEST_DIALOG(d.Save(), test::ExpectBox(L"Podaj rodzaj szkoły", L"Błąd"));
                          d.GetKind()->SelectId(2);
                          wxTEST_DIALOG(d.Save(),
                                        test::ExpectBox(L"Nowy typ szkoły został utworzony", "Informacja"));
                          return d.GetReturnCode();
                      }));
    // The list read again shows it as an opening does, the new type selected.
    const auto reopened = [&]
    {
        TFEdList_szkola again(main);
        again.BuildTree();
        return Labels(again.GetTree(), again.FindGroupNode("SZKOLA_TYP"));
    };
    std::vector<wxString> after = Labels(tree, types);
    // A second window that has just read the lists gives the reference, so the refreshed list must
    // match it in order as well as in content.
    EXPECT_EQ(after, reopened());
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "Technikum \"A\" & B");
    // The kind chosen with SelectId(2) is stored in WARTOSC_INT next to the description, and the
    // row carries the same NAZWA that the tests give to other list values.
    EXPECT_EQ(
        Scalar("SELECT WARTOSC_INT || '|' || NAZWA FROM PARAMETR WHERE GRUPA = 'SZKOLA_TYP' AND STATUS = 1 "
               "AND WARTOSC_TEKST LIKE 'Technikum \"A\"%'"),
        "2|EL_LISTY");

    // Edited: the stored kind shown, the new description on the node.
    tree->SelectItem(Child(tree, types, "Technikum \"A\" & B"));
    wxTEST_DIALOG(dialog.EditValue(),
                  test::ExpectAnswered<TFSzkolaTyp>(
                      [](TFSzkolaTyp& d)
                      {
                          EXPECT_EQ(d.GetDescription()->GetValue(), "Technikum \"A\" & B");
                          EXPECT_EQ(d.GetKind()->GetSelectedId(), 2);
                          d.GetDescription()->SetValue(wxString('t', TFSzkolaTyp::MaxDescription));
                          d.GetKind()->SelectId(1);
                          wxTEST_DIALOG(d.Save(), test::ExpectBox(L"Dane zostały zmienione", "Informacja"));
                          return d.GetReturnCode();
                      }));
    // The new label takes the old one's place, so editing must not move the row. The literal 50
    // has to agree with TFSzkolaTyp::MaxDescription, from which the typed text was made.
    std::replace(after.begin(), after.end(), wxString("Technikum \"A\" & B"), wxString('t', 50));
    EXPECT_EQ(Labels(tree, types), after);
    EXPECT_EQ(
        Scalar("SELECT WARTOSC_INT FROM PARAMETR WHERE GRUPA = 'SZKOLA_TYP' AND WARTOSC_TEKST LIKE 'ttt%'"),
        "1");
}

// A school type added or edited through its own dialog moves the list's
// counter on in the window too: a replace that follows is not refused.
TEST_F(ChoiceListEditorTest, ReplacingAfterASchoolTypeDialogGoesThrough)
{
    TFEdList_szkola dialog(main);
    dialog.BuildTree();
    wxTreeCtrl* tree = dialog.GetTree();
    // The confirmation text is a parameter because adding and editing a type end in different
    // words.
    const auto typeDialog = [](const wxString& description, int kind, const wxString& saved)
    {
        return test::ExpectAnswered<TFSzkolaTyp>(
            [description, kind, saved](TFSzkolaTyp& d)
            {
                d.GetDescription()->SetValue(description);
                d.GetKind()->SelectId(kind);
                wxTEST_DIALOG(d.Save(), test::ExpectBox(saved, "Informacja"));
                return d.GetReturnCode();
            });
    };
    tree->SelectItem(dialog.FindGroupNode("SZKOLA_TYP"));
    wxTEST_DIALOG(dialog.AddValue(), typeDialog("Technikum", 2, L"Nowy typ szkoły został utworzony"));
    // The new type is selected in the list read again.
    ASSERT_TRUE(tree->GetSelection().IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "Technikum");
    // No BuildTree stands between the add and this replace. The save goes through only if the
    // window itself took over the list's state after the type dialog.
    wxTEST_DIALOG(dialog.AddManyValues(), ManyValues("Liceum", true),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("replace question"),
                  test::ExpectBox("Parametry zapisane poprawnie", "Informacja"));
    EXPECT_EQ(Active("SZKOLA_TYP"), "Liceum");

    // The list node is looked up anew for this step and the next, so nothing rests on a node from
    // before the list was read again.
    tree->SelectItem(Child(tree, dialog.FindGroupNode("SZKOLA_TYP"), "Liceum"));
    wxTEST_DIALOG(dialog.EditValue(), typeDialog("Liceum profilowane", 1, L"Dane zostały zmienione"));
    EXPECT_EQ(Labels(tree, dialog.FindGroupNode("SZKOLA_TYP")), std::vector<wxString>{"Liceum profilowane"});
    // The same demand after an edit: the replace follows the type dialog directly and must not be
    // taken for someone else's change.
    wxTEST_DIALOG(dialog.AddManyValues(), ManyValues(wxString::FromUTF8("Szkoła branżowa"), true),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("replace question"),
                  test::ExpectBox("Parametry zapisane poprawnie", "Informacja"));
    EXPECT_EQ(Active("SZKOLA_TYP"), "Szkoła branżowa");
}

// An edited value keeps its first 100 characters, what the engine stores of
// a value.
TEST_F(ChoiceListEditorTest, AnEditedValueKeepsItsFirstHundredCharacters)
{
    TFEdList_szkola dialog(main);
    dialog.BuildTree();
    wxTreeCtrl* tree = dialog.GetTree();
    const wxTreeItemId leaves = dialog.FindGroupNode("ST_URLOP");
    tree->SelectItem(leaves);
    wxTEST_DIALOG(dialog.AddValue(), ValuePrompt("", L"Krótki"));
    tree->SelectItem(Child(tree, leaves, L"Krótki"));
    // 16 characters and 120 times "ż" make 136. Cut to 100, 84 of the "ż" stay.
    const wxString typed = wxString(L"Urlop zdrowotny ") + wxString(L'ż', 120);
    wxTEST_DIALOG(dialog.EditValue(), ValuePrompt(L"Krótki", typed));
    const wxString kept = typed.Left(TFEdList::MaxEditText);
    EXPECT_EQ(Labels(tree, leaves), std::vector<wxString>{kept});
    // Each "ż" takes two bytes in UTF-8, so the kept text is 16 + 168 = 184 bytes long. A limit
    // counted in bytes would fail here.
    EXPECT_EQ(Active("ST_URLOP"), std::string(kept.utf8_str()));
}

// Once the editor has closed the next is made ahead while the program idles
// and shown as a fresh one; it reads the lists at its opening: a value
// another workstation added while it waited is in its tree.
TEST_F(ChoiceListEditorTest, MadeAheadOnceClosedAndReadAtItsOpening)
{
    main->Show();
    // The way to the editor is kept as a callable, so that the helper and the last opening below
    // take the same path.
    const test::Road open = [this] { Menu(CmdParameterLists); };
    test::MadeAheadAsFresh<TFEdList_szkola>(open, [](TFEdList_szkola&, bool) { return int(wxID_CANCEL); });
    // The next window is made in idle time, so the idling has to come before the search for a
    // hidden one.
    test::IdleAWhile();
    TFEdList_szkola* waiting = test::HiddenWindowOf<TFEdList_szkola>();
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(
        OtherWorkstation("<PARAMETR_NOWY GRUPA=\"ST_ZREZYG\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Obcy\"/>"));
    wxTEST_DIALOG(open(), test::ExpectAnswered<TFEdList_szkola>(
                              [waiting](TFEdList_szkola& dialog)
                              {
                                  // The same address shows that the waiting window was used and
                                  // not a new one. The value added meanwhile can then come only
                                  // from reading the lists at the opening.
                                  EXPECT_EQ(&dialog, waiting);
                                  wxTreeCtrl* tree = dialog.GetTree();
                                  EXPECT_TRUE(Child(tree, dialog.FindGroupNode("ST_ZREZYG"), "Obcy").IsOk());
                                  return int(wxID_CANCEL);
                              }));
}
