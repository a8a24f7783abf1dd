// The printout templates' list page and editor through the main window and
// the real engine: a pupil template with a required field added, saved
// twice (its lists edited, not doubled), copied and deleted; the bulk update
// dialog's command; a save over another workstation's refused and read
// again with the typed values listed; and template files in windows-1250.
#include "commands/TTree_menu.h"
#include "controls/TRichEditField.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/HelpViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/TPStatus.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "templates/editor/TFWzorzec.h"
#include "templates/editor/TFWzorzecLista.h"
#include "templates/editor/TFWzorzecPrzedm.h"
#include "templates/editor/TFWzorzecWczytaj.h"
#include "templates/editor/TPTemplateFieldList.h"
#include "templates/editor/TPTemplateSchoolTypes.h"
#include "templates/editor/TPWzorzecLista.h"
#include "templates/editor/TPWzorzecLstPrzedm.h"
#include "templates/editor/TWzorzecListaTB.h"
#include "templates/editor/TemplateFiles.h"
#include "templates/editor/TemplateKindTree.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GtkWarnings.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <functional>
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
class TemplateEditorWindowTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        ASSERT_TRUE(LoadDictionaries());
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    void TearDown() override
    {
        if (main)
            test::CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    TPWzorzecLista* OpenListPage()
    {
        EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePrintTemplates));
        wxAuiNotebook* notebook = main->GetNotebook();
        return dynamic_cast<TPWzorzecLista*>(notebook->GetPage(notebook->GetSelection()));
    }

    // The kind's tree item activated as the operator does it.
    static void ActivateKind(TPWzorzecLista& page, int kind)
    {
        wxTreeCtrl* tree = page.GetKindTree();
        const wxTreeItemId item = FindTemplateKindItem(*tree, kind);
        ASSERT_TRUE(item.IsOk());
        tree->SelectItem(item);
        wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        tree->GetEventHandler()->ProcessEvent(activated);
    }

    static void Tool(wxWindow& window, int id)
    {
        wxCommandEvent click(wxEVT_TOOL, id);
        click.SetEventObject(&window);
        window.ProcessWindowEvent(click);
    }

    static void Button(wxWindow& window, int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(window.FindWindow(id));
        window.ProcessWindowEvent(click);
    }

    // The editor's page of that caption turned to, as the user's click on
    // its tab does.
    static void TurnTo(TFWzorzec& editor, const wxString& caption)
    {
        wxNotebook* book = editor.GetNotebook();
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == caption)
            {
                book->SetSelection(i);
                return;
            }
        ADD_FAILURE() << "no page " << caption;
    }

    static TFWzorzec* EditorOf(wxWindow& page)
    {
        TFWzorzec* last = nullptr;
        for (wxWindow* child : page.GetChildren())
            if (auto* editor = dynamic_cast<TFWzorzec*>(child); editor && !editor->IsBeingDeleted())
                last = editor;
        return last;
    }

    // The template list opened from the side tree, the kind activated and
    // "Dodaj" pressed: the new template's editor (null when none), and the
    // list page when asked for.
    TFWzorzec* NewTemplateEditor(int kind, TPWzorzecLista** listPage = nullptr)
    {
        TPWzorzecLista* page = OpenListPage();
        if (listPage)
            *listPage = page;
        if (!page)
            return nullptr;
        ActivateKind(*page, kind);
        Tool(*page, TWzorzecListaTB::ToolAdd);
        return EditorOf(*page);
    }

    // The stored template chosen in the list and "Edytuj" pressed: its editor.
    static TFWzorzec* StoredEditor(TPWzorzecLista& page, long id)
    {
        page.GetList()->SelectId(id);
        Tool(page, TWzorzecListaTB::ToolEdit);
        return EditorOf(page);
    }

    static std::vector<wxString> Listed(wxXmlVirtListCtrl& list)
    {
        std::vector<wxString> out;
        for (long i = 0; i < list.GetItemCount(); ++i)
            out.push_back(list.GetCellText(i, list.FindColumn("OPIS")));
        return out;
    }

    static long NewGroup(const wxString& name)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.SetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"%s\" "
                                              "PRZESTRZEN=\"GRUPA\" ></GRUPA>",
                                              name),
                                id));
        return id;
    }

    TempConfigStore config;
    TMain* main = nullptr;
};

// The chosen kind's path is shown whole, also once the page is laid out
// again (as when the main window's side tree changes width).
TEST_F(TemplateEditorWindowTest, ChosenKindsPathStaysWholeWhenThePageIsLaidOutAgain)
{
    TPWzorzecLista* page = OpenListPage();
    ASSERT_NE(page, nullptr);
    ActivateKind(*page, 2);
    EXPECT_EQ(page->GetKindCaption(), L"Wzorce / Wzorce predefiniowane / Uczeń / Zaświadczenie zwykłe");
    page->Layout();
    wxYield();
    EXPECT_EQ(test::CutTexts(page), std::vector<std::string>());
}

// A save in the editor leaves the focus in it: the main window's side
// tree, built again for the session's new template list, takes it not (it
// raised the main window over the editor).
TEST_F(TemplateEditorWindowTest, SavingLeavesTheFocusInTheEditor)
{
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    ASSERT_TRUE(main->GetSideTree()->GetRootItem().IsOk());
    TFWzorzec* editor = NewTemplateEditor(29);
    ASSERT_NE(editor, nullptr);
    editor->GetTemplateTextCtrl()->SetValue(L"<p>{{IMIE}}</p>");
    editor->GetDescriptionCtrl()->SetValue(L"Karta ucznia");
    editor->GetDescriptionCtrl()->SetFocus();
    Button(*editor, TFWzorzec::IdSave);
    EXPECT_NE(editor->GetTemplateId(), 0);
    EXPECT_TRUE(main->GetSideTree()->GetRootItem().IsOk());
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(wxGetTopLevelParent(focus), editor);
    editor->Destroy();
}

// The side tree built again after a save keeps the items the operator
// opened open, the others closed, and the chosen item chosen.
TEST_F(TemplateEditorWindowTest, SavingKeepsTheSideTreesOpenedItemsAndChoice)
{
    TTree_menu* tree = main->GetSideTree();
    tree->ShowBranch(BranchAdministration, 0);
    const auto topItem = [tree](const wxString& caption)
    {
        wxTreeItemIdValue cookie;
        const wxTreeItemId root = tree->GetRootItem();
        for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk();
             child = tree->GetNextChild(root, cookie))
            if (tree->GetItemText(child) == caption)
                return child;
        return wxTreeItemId();
    };
    ASSERT_TRUE(topItem(L"Baza danych").IsOk());
    ASSERT_TRUE(topItem(L"Terminarze").IsOk());
    tree->Expand(topItem(L"Baza danych"));
    const wxTreeItemId templates = FindSideTreeItem(*tree, tree->GetRootItem(), TreePrintTemplates);
    ASSERT_TRUE(templates.IsOk());
    tree->Expand(tree->GetItemParent(templates));
    ASSERT_TRUE(ActivateSideTreeItem(*tree, TreePrintTemplates));
    TFWzorzec* editor = NewTemplateEditor(29);
    ASSERT_NE(editor, nullptr);
    editor->GetTemplateTextCtrl()->SetValue(L"<p>{{IMIE}}</p>");
    editor->GetDescriptionCtrl()->SetValue(L"Karta ucznia");
    Button(*editor, TFWzorzec::IdSave);
    ASSERT_NE(editor->GetTemplateId(), 0);
    const wxTreeItemId shown = FindSideTreeItem(*tree, tree->GetRootItem(), TreePrintTemplates);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_TRUE(tree->IsExpanded(tree->GetItemParent(shown)));
    EXPECT_TRUE(tree->IsExpanded(topItem(L"Baza danych")));
    EXPECT_FALSE(tree->IsExpanded(topItem(L"Terminarze")));
    EXPECT_EQ(tree->GetSelection(), shown);
    editor->Destroy();
}

TEST_F(TemplateEditorWindowTest, PupilTemplateAddedWithARequiredFieldSavedTwiceCopiedAndDeleted)
{
    const long group = NewGroup("1A");
    TPWzorzecLista* page = OpenListPage();
    ASSERT_NE(page, nullptr);
    // Back to its tab from another one, the list is the window's current page again.
    wxAuiNotebook* notebook = main->GetNotebook();
    const size_t listTab = notebook->GetSelection();
    notebook->SetSelection(0);
    notebook->SetSelection(listTab);
    EXPECT_EQ(main->GetCurrentPage(), static_cast<AuiWindow*>(page));

    // Nothing chosen yet: "Dodaj" asks for a kind, a grouping item changes nothing.
    wxTEST_DIALOG(Tool(*page, TWzorzecListaTB::ToolAdd), BoxStartingWith(L"Wybierz typ wzorca"));
    ActivateKind(*page, 1); // "Uczeń" of the predefined kinds only groups them
    EXPECT_EQ(page->GetKind(), 0);
    ActivateKind(*page, 29);
    EXPECT_EQ(page->GetKindCaption(), L"Wzorce / Wzorce użytkownika / Uczeń");

    Tool(*page, TWzorzecListaTB::ToolAdd);
    TFWzorzec* editor = EditorOf(*page);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsShown());
    // "Format" and the other drop-downs are as high as their text.
    EXPECT_EQ(LowDropDowns(editor), std::vector<std::string>{});
    EXPECT_TRUE(editor->HasFieldsPage());
    EXPECT_TRUE(editor->HasGroupsPage());
    EXPECT_FALSE(editor->HasSubjectLists());

    // No description: refused, nothing saved.
    editor->GetTemplateTextCtrl()->SetValue(L"<p>{{IMIE}} {{NAZWISKO}}: {{CEL}}</p> ]]> &");
    wxTEST_DIALOG(Button(*editor, TFWzorzec::IdSave), BoxStartingWith(L"Podaj opis wzorca"));
    EXPECT_EQ(editor->GetTemplateId(), 0);

    editor->GetDescriptionCtrl()->SetValue(L"Zgoda na wycieczkę");
    editor->GetFieldsCtrl()->SetValue(
        L"<POLA><POLE><NAZWA>CEL</NAZWA><OPIS>Cel</OPIS><WYMAGANE>T</WYMAGANE></POLE></POLA>");
    editor->GetHelpPanel()->SetPlainText(L"Wpisz cel wycieczki");
    Button(*editor, TFWzorzec::IdSave);
    const long id = editor->GetTemplateId();
    ASSERT_GT(id, 0);
    const long helpText = editor->GetHelpTextId();
    EXPECT_GT(helpText, 0);
    // Read back after the first save, so the next save edits them.
    const long groups = editor->GetGroupListId();
    EXPECT_GT(groups, 0);
    EXPECT_EQ(Listed(*page->GetList()), std::vector<wxString>{L"Zgoda na wycieczkę"});

    // Second save with a group: the same list is edited.
    ASSERT_TRUE(editor->AddGroup(group));
    wxTEST_DIALOG(EXPECT_FALSE(editor->AddGroup(group)),
                  BoxStartingWith(L"Wybrany kierunek/grupa jest już na liście"));
    Button(*editor, TFWzorzec::IdSave);
    EXPECT_EQ(editor->GetTemplateId(), id);
    EXPECT_EQ(editor->GetGroupListId(), groups);
    EXPECT_EQ(
        Scalar(
            ("SELECT count(*) FROM KTG_LISTA WHERE TYP = 2 AND ID_ELEMENT = " + std::to_string(id)).c_str()),
        "1");

    // "Zapisz kopię": a new template, the window still on the first one.
    Tool(*editor, TFWzorzec::IdSaveCopy);
    EXPECT_EQ(editor->GetTemplateId(), id);
    EXPECT_EQ(Listed(*page->GetList()).size(), 2u);
    Button(*editor, wxID_OK); // "Zapisz i zamknij"
    wxYield();

    // The stored record as the editor loads it again.
    TFWzorzec* again = StoredEditor(*page, id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTemplateId(), id);
    EXPECT_EQ(again->GetTemplateTextCtrl()->GetValue(), L"<p>{{IMIE}} {{NAZWISKO}}: {{CEL}}</p> ]]> &");
    EXPECT_TRUE(again->GetFieldsCtrl()->GetValue().Contains(L"<WYMAGANE>T</WYMAGANE>"));
    TurnTo(*again, L"Grupy");
    ASSERT_NE(again->GetGroupList(), nullptr);
    ASSERT_EQ(again->GetGroupList()->GetCount(), 1u);
    EXPECT_EQ(again->GetGroupListId(), groups);
    EXPECT_EQ(again->GetHelpTextId(), helpText);
    EXPECT_TRUE(again->GetHelpPanel()->GetPlainText().Contains(L"Wpisz cel wycieczki"));
    Button(*again, wxID_CANCEL);
    wxYield();

    // "Dodaj na podstawie": the same content as a new template with lists of its own.
    page->GetList()->SelectId(id);
    Tool(*page, TWzorzecListaTB::ToolAddBasedOn);
    TFWzorzec* based = EditorOf(*page);
    ASSERT_NE(based, nullptr);
    EXPECT_EQ(based->GetTemplateId(), 0);
    EXPECT_EQ(based->GetGroupListId(), 0);
    // Saved with "Grupy" never turned to: the group read is saved with it.
    EXPECT_EQ(based->GetGroupList(), nullptr);
    based->GetDescriptionCtrl()->SetValue(L"Zgoda 2");
    ASSERT_TRUE(based->Save());
    EXPECT_NE(based->GetTemplateId(), id);
    EXPECT_NE(based->GetGroupListId(), groups);
    EXPECT_EQ(
        Scalar(("SELECT count(*) FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = " +
                std::to_string(based->GetGroupListId()) + " AND ID_KATEGORIA = " + std::to_string(group))
                   .c_str()),
        "1");
    TurnTo(*based, L"Grupy");
    ASSERT_NE(based->GetGroupList(), nullptr);
    EXPECT_EQ(based->GetGroupList()->GetCount(), 1u);
    Button(*based, wxID_CANCEL);
    wxYield();
    EXPECT_EQ(Listed(*page->GetList()).size(), 3u);

    // The description filter: by the start of the description, any case.
    wxTEST_DIALOG(page->ApplyFilter(), BoxStartingWith(L"Wprowadź wartość filtru"));
    page->GetFilterCtrl()->SetValue(L"zgoda 2");
    page->ApplyFilter();
    EXPECT_EQ(Listed(*page->GetList()), std::vector<wxString>{L"Zgoda 2"});
    EXPECT_FALSE(page->GetFilterCtrl()->IsEnabled());
    page->GetFilterCtrl()->SetValue(L"wycieczk");
    page->ClearFilter();
    page->ApplyFilter();
    EXPECT_TRUE(Listed(*page->GetList()).empty());
    page->ClearFilter();
    EXPECT_EQ(Listed(*page->GetList()).size(), 3u);

    // Deleted: "Nie" keeps it, "Tak" takes it off the list.
    page->GetList()->SelectId(id);
    wxTEST_DIALOG(page->DeleteTemplate(), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(Listed(*page->GetList()).size(), 3u);
    page->GetList()->SelectId(id);
    wxTEST_DIALOG(page->DeleteTemplate(), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(Listed(*page->GetList()), (std::vector<wxString>{L"Zgoda 2", L"Zgoda na wycieczkę"}));
}

TEST_F(TemplateEditorWindowTest, CertificateTemplateKeepsItsOrderedSubjectLists)
{
    auto subject = [](const wxString& name)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.SetId(
            FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>", name), id));
        return id;
    };
    const long maths = subject(L"Matematyka"), physics = subject(L"Fizyka");
    TPWzorzecLista* page = OpenListPage();
    ASSERT_NE(page, nullptr);
    ActivateKind(*page, 37);
    EXPECT_EQ(page->GetKindCaption(), L"Wzorce / Świadectwa");
    Tool(*page, TWzorzecListaTB::ToolAdd);
    TFWzorzec* editor = EditorOf(*page);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->HasSubjectLists());
    TPWzorzecLstPrzedm* compulsory = editor->GetSubjectList(1);
    TPWzorzecLstPrzedm* supplementary = editor->GetSubjectList(2);
    editor->GetDescriptionCtrl()->SetValue(L"Świadectwo końcowe");
    TurnTo(*editor, L"Lista przedmiotów");
    TurnTo(*editor, L"Strona");
    ASSERT_NE(editor->GetMarginCtrl(2), nullptr);
    TurnTo(*editor, L"Ograniczenia typów");
    wxCheckedListCtrl* types = editor->GetSchoolTypes()->GetList();
    ASSERT_NE(types, nullptr);
    ASSERT_GT(types->GetItemCount(), 1);
    types->Check(1, true);
    const wxString tickedType = types->GetItemText(1, 1);

    // The checks before a save, in their order.
    editor->GetFinalCheck()->SetValue(true);
    wxTEST_DIALOG(EXPECT_FALSE(editor->Save()),
                  BoxStartingWith(L"Jeśli świadectwo jest oznaczone jako końcowe"));
    ASSERT_TRUE(compulsory->AddSubject(maths));
    wxTEST_DIALOG(EXPECT_FALSE(compulsory->AddSubject(maths)),
                  BoxStartingWith(L"Wybrany przedmiot jest już na liście"));
    wxTEST_DIALOG(EXPECT_FALSE(supplementary->AddSubject(maths)),
                  BoxStartingWith(L"Wybrany przedmiot jest już na drugiej liście"));
    struct Case
    {
        std::function<void()> set;
        const wchar_t* message;
    } refusals[] = {
        {[&] { editor->GetMarginCtrl(2)->SetValue(""); }, L"Podaj wartość górnego marginesu strony"},
        {[&]
         {
             editor->GetMarginCtrl(2)->SetValue("15");
             editor->GetCopiesCtrl()->SetValue("000");
         },
         L"Podaj ilość kopii wydruku"},
    };
    for (const Case& c : refusals)
    {
        c.set();
        wxTEST_DIALOG(EXPECT_FALSE(editor->Save()), BoxStartingWith(c.message));
    }
    editor->GetCopiesCtrl()->SetValue("2");
    editor->GetMarginCtrl(0)->SetValue("15");
    editor->GetPaperChoice()->SetSelection(3);

    // Maths, a blank line, physics; physics moved above the blank line and
    // given another description.
    compulsory->AddBlankLine();
    ASSERT_TRUE(compulsory->AddSubject(physics));
    compulsory->GetList()->SelectRow(2);
    compulsory->MoveSelectedLine(true);
    wxTEST_DIALOG(compulsory->EditSelectedLine(),
                  ExpectAnswered<TFWzorzecPrzedm>(
                      [](TFWzorzecPrzedm& line)
                      {
                          EXPECT_EQ(line.GetSubjectCaption(), L"Fizyka");
                          wxWindowList children = line.GetChildren();
                          for (wxWindow* w : children)
                              if (auto* text = dynamic_cast<wxTextCtrl*>(w);
                                  text && !dynamic_cast<wxMaskedTextCtrl*>(w))
                                  text->SetValue(L"Fizyka \"rozszerzona\" & <astronomia>");
                          return wxID_OK;
                      }));
    ASSERT_TRUE(editor->Save());
    const long id = editor->GetTemplateId();
    const long list = editor->GetSubjectListId();
    ASSERT_GT(list, 0);
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(editor->GetSubjectListId(), list);
    EXPECT_EQ(Scalar(("SELECT count(*) FROM PRZEDM_LISTA WHERE TYP = 6 AND ID_KLIENT = " + std::to_string(id))
                         .c_str()),
              "1");
    Button(*editor, wxID_CANCEL);
    wxYield();

    TFWzorzec* again = StoredEditor(*page, id);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetFinalCheck()->GetValue());
    // Saved with "Strona", "Lista przedmiotów" and "Ograniczenia typów"
    // never turned to (not made): what they hold is saved as read.
    EXPECT_EQ(again->GetCopiesCtrl(), nullptr);
    EXPECT_EQ(again->GetSubjectList(1)->GetList(), nullptr);
    EXPECT_EQ(again->GetSchoolTypes()->GetList(), nullptr);
    EXPECT_EQ(again->GetSubjectList(1)->GetLineCount(), 3);
    ASSERT_TRUE(again->Save());
    Button(*again, wxID_CANCEL);
    wxYield();

    again = StoredEditor(*page, id);
    ASSERT_NE(again, nullptr);
    const wxString asRead = again->BuildSaveCommand();
    TurnTo(*again, L"Strona");
    ASSERT_NE(again->GetCopiesCtrl(), nullptr);
    EXPECT_EQ(again->GetCopiesCtrl()->GetEnteredText(), "2");
    EXPECT_EQ(again->GetMarginCtrl(0)->GetEnteredText(), "15");
    EXPECT_EQ(again->GetMarginCtrl(2)->GetEnteredText(), "15");
    EXPECT_EQ(again->GetPaperChoice()->GetSelection(), 3);
    TurnTo(*again, L"Ograniczenia typów");
    wxArrayString ticked;
    again->GetSchoolTypes()->GetCheckedTexts(ticked);
    EXPECT_EQ(std::vector<wxString>(ticked.begin(), ticked.end()), std::vector<wxString>{tickedType});
    TurnTo(*again, L"Lista przedmiotów");
    // The pages made show what the save would have sent unmade.
    EXPECT_EQ(again->BuildSaveCommand(), asRead);
    TPWzorzecLstPrzedm* lines = again->GetSubjectList(1);
    ASSERT_EQ(lines->GetLineCount(), 3);
    std::vector<wxString> names, descriptions;
    for (long i = 0; i < 3; ++i)
    {
        names.push_back(lines->GetList()->GetCellText(i, lines->GetList()->FindColumn("PRZEDMIOT")));
        descriptions.push_back(lines->GetList()->GetCellText(i, lines->GetList()->FindColumn("OPIS")));
    }
    EXPECT_EQ(names, (std::vector<wxString>{L"Matematyka", L"Fizyka", L"PUSTA LINIA"}));
    EXPECT_EQ(descriptions[1], L"Fizyka \"rozszerzona\" & <astronomia>");
    EXPECT_EQ(again->GetSubjectList(2)->GetLineCount(), 0);
    Button(*again, wxID_CANCEL);
    wxYield();
}

// A certificate's professions wait for their list's first opening: the
// arrow's real click opens them all, the keys choose one, the save stores it
// and "Edytuj" shows it chosen.
TEST_F(TemplateEditorWindowTest, CertificateProfessionIsChosenInTheListItsArrowOpens)
{
    TPWzorzecLista* page = nullptr;
    TFWzorzec* editor = NewTemplateEditor(37, &page);
    ASSERT_NE(editor, nullptr);
    wxChoice* professions = editor->GetProfessionChoice();
    const size_t count = DictionaryChoices("ZAWOD").size() + 1;
    ASSERT_TRUE(PumpUntil([&] { return professions->IsShownOnScreen(); }));
    EXPECT_EQ(professions->GetCount(), 0u);
    ClickArrow(professions);
    ASSERT_TRUE(PumpUntil([&] { return ListShown(professions); }));
    EXPECT_EQ(professions->GetCount(), count);
    wxUIActionSimulator input;
    input.Char(WXK_DOWN);
    input.Char(WXK_DOWN);
    input.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !ListShown(professions) && professions->GetSelection() > 0; }));
    const wxString chosen = professions->GetStringSelection();
    editor->GetDescriptionCtrl()->SetValue(L"Świadectwo zawodowe");
    ASSERT_TRUE(editor->Save());
    const long id = editor->GetTemplateId();
    Button(*editor, wxID_CANCEL);
    wxYield();

    TFWzorzec* again = StoredEditor(*page, id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetProfessionChoice()->GetCount(), count);
    EXPECT_EQ(again->GetProfessionChoice()->GetStringSelection(), chosen);
    Button(*again, wxID_CANCEL);
    wxYield();
}

TEST_F(TemplateEditorWindowTest, StaleTemplateIsRefusedReadAgainAndTheTypedValuesShown)
{
    TFWzorzec* editor = NewTemplateEditor(29);
    ASSERT_NE(editor, nullptr);
    editor->GetDescriptionCtrl()->SetValue(L"Zgoda");
    editor->GetTemplateTextCtrl()->SetValue(L"<p>pierwszy</p>");
    editor->GetHelpPanel()->SetPlainText(L"Pomoc");
    Button(*editor, TFWzorzec::IdSave);
    const long id = editor->GetTemplateId();
    ASSERT_GT(id, 0);
    const std::string text = "SELECT TEKST FROM WZORZEC WHERE ID_WZORZEC = " + std::to_string(id);

    // The same template saved by another workstation's editor.
    editor->GetTemplateTextCtrl()->SetValue(L"<p>z innej stacji</p>");
    ASSERT_TRUE(OtherWorkstation(editor->BuildSaveCommand()));
    ASSERT_EQ(Scalar(text.c_str()), "<p>z innej stacji</p>");

    editor->GetTemplateTextCtrl()->SetValue(L"<p>mój</p>");
    editor->GetDescriptionCtrl()->SetValue(L"Zgoda rodzica");
    wxTEST_DIALOG(Button(*editor, TFWzorzec::IdSave), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                  ExpectAnswered<wxMessageDialog>(
                      [](wxMessageDialog& box)
                      {
                          EXPECT_TRUE(box.GetMessage().Contains(L"Tekst wzorca: <p>mój</p>"))
                              << box.GetMessage();
                          EXPECT_TRUE(box.GetMessage().Contains(L"Opis: Zgoda rodzica")) << box.GetMessage();
                          EXPECT_FALSE(box.GetMessage().Contains(L"Pomoc:")) << box.GetMessage();
                          return wxID_OK;
                      }));
    EXPECT_EQ(Scalar(text.c_str()), "<p>z innej stacji</p>");
    EXPECT_EQ(editor->GetTemplateTextCtrl()->GetValue(), L"<p>z innej stacji</p>");
    EXPECT_EQ(editor->GetDescriptionCtrl()->GetValue(), L"Zgoda");

    // Typed again over what was read, the save goes through, and so does the next one.
    editor->GetTemplateTextCtrl()->SetValue(L"<p>mój</p>");
    Button(*editor, TFWzorzec::IdSave);
    EXPECT_EQ(Scalar(text.c_str()), "<p>mój</p>");
    editor->GetHelpPanel()->SetPlainText(L"Nowa pomoc");
    Button(*editor, TFWzorzec::IdSave);
    EXPECT_EQ(Scalar(("SELECT count(*) FROM SZK_TEKST WHERE TYP = 7 AND STATUS = 1 AND ID_ELEMENT = " +
                      std::to_string(id) + " AND TEKST LIKE '%Nowa pomoc%'")
                         .c_str()),
              "1");
    Button(*editor, wxID_CANCEL);
    wxYield();
}

// Only the description typed here is listed after reading the template
// again: the text the other workstation changed is not offered to be typed
// over its save.
TEST_F(TemplateEditorWindowTest, TemplateReadAgainListsNothingTheOtherOneChanged)
{
    TFWzorzec* editor = NewTemplateEditor(29);
    ASSERT_NE(editor, nullptr);
    editor->GetDescriptionCtrl()->SetValue(L"Zgoda");
    editor->GetTemplateTextCtrl()->SetValue(L"<p>pierwszy</p>");
    Button(*editor, TFWzorzec::IdSave);
    ASSERT_GT(editor->GetTemplateId(), 0);
    editor->GetTemplateTextCtrl()->SetValue(L"<p>z innej stacji</p>");
    ASSERT_TRUE(OtherWorkstation(editor->BuildSaveCommand()));
    editor->GetTemplateTextCtrl()->SetValue(L"<p>pierwszy</p>");

    editor->GetDescriptionCtrl()->SetValue(L"Zgoda rodzica");
    wxTEST_DIALOG(Button(*editor, TFWzorzec::IdSave), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                  ExpectAnswered<wxMessageDialog>(
                      [](wxMessageDialog& box)
                      {
                          EXPECT_TRUE(box.GetMessage().Contains(L"Opis: Zgoda rodzica")) << box.GetMessage();
                          EXPECT_FALSE(box.GetMessage().Contains(L"Tekst wzorca")) << box.GetMessage();
                          return wxID_OK;
                      }));
    EXPECT_EQ(editor->GetTemplateTextCtrl()->GetValue(), L"<p>z innej stacji</p>");
    Button(*editor, wxID_CANCEL);
    wxYield();
}

TEST_F(TemplateEditorWindowTest, SchoolTypesReadAgainAfterAnotherWorkstationsSaveShowEachTypeOnce)
{
    TPWzorzecLista* page = nullptr;
    TFWzorzec* editor = NewTemplateEditor(29, &page);
    ASSERT_NE(editor, nullptr);
    editor->GetDescriptionCtrl()->SetValue(L"Zgoda");
    TurnTo(*editor, L"Ograniczenia typów");
    wxCheckedListCtrl* types = editor->GetSchoolTypes()->GetList();
    ASSERT_NE(types, nullptr);
    const long typeCount = types->GetItemCount();
    ASSERT_GT(typeCount, 1);
    types->Check(0, true);
    const wxString first = types->GetItemText(0, 1), second = types->GetItemText(1, 1);
    Button(*editor, TFWzorzec::IdSave);
    const long id = editor->GetTemplateId();
    ASSERT_GT(id, 0);
    Button(*editor, wxID_CANCEL);
    wxYield();

    auto ticked = [](TFWzorzec& window)
    {
        wxArrayString texts;
        window.GetSchoolTypes()->GetCheckedTexts(texts);
        return std::vector<wxString>(texts.begin(), texts.end());
    };
    // The save refused as written by another workstation, the record read
    // again, the typed description listed.
    auto saveReadAgain = [](TFWzorzec& window, const wxString& description)
    {
        window.GetDescriptionCtrl()->SetValue(description);
        wxTEST_DIALOG(Button(window, TFWzorzec::IdSave), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                      ExpectAnswered<wxMessageDialog>(
                          [&](wxMessageDialog& box)
                          {
                              EXPECT_TRUE(box.GetMessage().Contains(L"Opis: " + description))
                                  << box.GetMessage();
                              return wxID_OK;
                          }));
    };

    // Read again with "Ograniczenia typów" not yet turned to.
    editor = StoredEditor(*page, id);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetSchoolTypes()->GetList(), nullptr);
    editor->GetDescriptionCtrl()->SetValue(L"Zgoda z innej stacji");
    ASSERT_TRUE(OtherWorkstation(editor->BuildSaveCommand()));
    saveReadAgain(*editor, L"Zgoda moja");
    EXPECT_EQ(editor->GetDescriptionCtrl()->GetValue(), L"Zgoda z innej stacji");
    EXPECT_EQ(editor->GetSchoolTypes()->GetCheckedCount(), 1);
    TurnTo(*editor, L"Ograniczenia typów");
    types = editor->GetSchoolTypes()->GetList();
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->GetItemCount(), typeCount);
    EXPECT_EQ(ticked(*editor), std::vector<wxString>{first});

    // Read again with the page shown: the other workstation's ticks replace
    // those clicked here.
    types->Check(0, false);
    types->Check(1, true);
    editor->GetDescriptionCtrl()->SetValue(L"Zgoda druga");
    ASSERT_TRUE(OtherWorkstation(editor->BuildSaveCommand()));
    types->Check(0, true);
    types->Check(1, false);
    saveReadAgain(*editor, L"Zgoda moja");
    EXPECT_EQ(types->GetItemCount(), typeCount);
    EXPECT_EQ(ticked(*editor), std::vector<wxString>{second});

    // Saved as shown: the list holds the other workstation's one type.
    Button(*editor, TFWzorzec::IdSave);
    Button(*editor, wxID_CANCEL);
    wxYield();
    editor = StoredEditor(*page, id);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetSchoolTypes()->GetCheckedCount(), 1);
    TurnTo(*editor, L"Ograniczenia typów");
    EXPECT_EQ(ticked(*editor), std::vector<wxString>{second});
    Button(*editor, wxID_CANCEL);
    wxYield();
}

TEST_F(TemplateEditorWindowTest, ReportLayoutKeepsItsFormatAndFilesGoToThePageShown)
{
    // A report's own layout (format 6), as the report window stores it.
    TEngineQuery query;
    long id = 0;
    ASSERT_TRUE(
        query.SetId("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.raport\" OPIS=\"Raport\" "
                    "FORMAT=\"6\"/><TEKST><![CDATA[układ]]></TEKST><POLA><![CDATA[]]></POLA></WZORZEC>",
                    id));
    TPWzorzecLista* page = OpenListPage();
    ASSERT_NE(page, nullptr);
    ActivateKind(*page, 34);
    page->GetList()->SelectId(id);
    TFWzorzec* editor = page->EditTemplate();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Save());
    ASSERT_TRUE(query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", id)));
    EXPECT_EQ(query.GetField("FORMAT"), "6");

    // A file read while the "Strona" page is shown goes to the field
    // definitions; on the first page to the template text.
    const wxString path = wxFileName::CreateTempFileName("szk-tpl");
    wxString error;
    ASSERT_TRUE(WriteTemplateFile(path, L"<POLA>źdźbło</POLA>", error)) << error;
    wxNotebook* notebook = editor->GetNotebook();
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (notebook->GetPageText(i) == L"Strona")
            notebook->SetSelection(i);
    EXPECT_EQ(editor->CurrentFileFilter(), L"Pliki xml (*.xml)|*.xml");
    ASSERT_TRUE(editor->LoadTextFromFile(path));
    EXPECT_EQ(editor->GetFieldsCtrl()->GetValue(), L"<POLA>źdźbło</POLA>");
    EXPECT_EQ(editor->GetTemplateTextCtrl()->GetValue(), L"układ");
    notebook->SetSelection(0);
    editor->GetTemplateTextCtrl()->SetValue(L"znak spoza strony kodowej: \u2603");
    wxTEST_DIALOG(EXPECT_FALSE(editor->SaveTextToFile(path)), BoxStartingWith(L"Znak"));
    wxRemoveFile(path);
    editor->Destroy();
    wxYield();
}

TEST_F(TemplateEditorWindowTest, KindsDialogListsAndRefusesWithoutAChoice)
{
    TFWzorzecLista dialog(main);
    wxTEST_DIALOG(EXPECT_EQ(dialog.NewTemplate(), nullptr), BoxStartingWith(L"Wybierz typ wzorca"));
    EXPECT_FALSE(dialog.ChooseKind(15)); // "Raport" only groups kinds
    ASSERT_TRUE(dialog.ChooseKind(37));
    EXPECT_EQ(dialog.GetKindCaption(), L"Wzorce / Świadectwa");
    wxTEST_DIALOG(EXPECT_EQ(dialog.EditTemplate(), nullptr), BoxStartingWith(L"Wzorzec nie został wybrany"));
    wxTEST_DIALOG(EXPECT_EQ(dialog.AddBasedOn(), nullptr),
                  BoxStartingWith(L"Wybierz wzorzec, który ma być podstawą nowego wzorca"));
    TFWzorzec* editor = dialog.NewTemplate();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->HasSubjectLists());
    editor->Destroy();
    wxYield();
}

// The editor's pages are laid out whole before it is first shown: the
// toolkit squeezes no control of a page not shown yet.
TEST_F(TemplateEditorWindowTest, NewTemplateOpensWithoutToolkitWarnings)
{
    TFWzorzecLista dialog(main);
    ASSERT_TRUE(dialog.ChooseKind(37));
    test::GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    TFWzorzec* editor = dialog.NewTemplate();
    ASSERT_NE(editor, nullptr);
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
    for (const std::string& warning : warnings.seen)
        ADD_FAILURE() << warning;
    editor->Destroy();
    wxYield();
}

TEST_F(TemplateEditorWindowTest, BulkUpdateCountsOnlyFilesThatReachedThePage)
{
    TPWzorzecLista* page = OpenListPage();
    ASSERT_NE(page, nullptr);
    ActivateKind(*page, 29);
    wxTEST_DIALOG(page->UpdateFromFiles(), BoxStartingWith(L"Lista wzorców jest pusta"));
    for (const wchar_t* name : {L"A", L"B"})
    {
        TEngineQuery query;
        long id = 0;
        ASSERT_TRUE(
            query.SetId(FormatCommand("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.uczen\" "
                                      "OPIS=\"%s\" FORMAT=\"1\"/><TEKST><![CDATA[stary]]></TEKST></WZORZEC>",
                                      wxString(name)),
                        id));
    }
    page->RefreshPage();
    ASSERT_EQ(page->GetList()->GetItemCount(), 2);

    const wxString folder = wxFileName::CreateTempFileName("szk-tpl");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString good = folder + "/nowy.html", empty = folder + "/pusty.html";
    wxString error;
    ASSERT_TRUE(WriteTemplateFile(good, L"<p>Zażółć ]]> gęślą</p>", error)) << error;
    ASSERT_TRUE(WriteTemplateFile(empty, wxString(), error)) << error;

    TFWzorzecWczytaj dialog(page);
    dialog.SetTemplates(*page->GetList()->GetRecordset());
    ASSERT_TRUE(dialog.LoadGroups(page->GetKindKey()));
    ASSERT_EQ(dialog.GetList()->GetItemCount(), 2);
    // Both have the same text: one group, which checks both; a choice
    // with no group behind it unchecks every row.
    ASSERT_EQ(dialog.GetGroupCombo()->GetCount(), 1u);
    EXPECT_EQ(dialog.GetGroupCombo()->GetString(0), L"A, B");
    dialog.SelectGroup(0);
    EXPECT_EQ(dialog.CountChecked(), 2);
    dialog.SelectGroup(1);
    EXPECT_EQ(dialog.CountChecked(), 0);

    struct Case
    {
        const char* what;
        std::function<void()> step;
        const wchar_t* message;
    } refusals[] = {
        {"nothing checked", [] {}, L"Nie wybrano żadnego wzorca wydruku do aktualizacji"},
        {"no file", [&] { dialog.CheckTemplate(long(dialog.GetList()->GetItemData(0))); },
         L"Nie wczytano pliku z treścią ani pliku z polami wzorca wydruku"},
    };
    for (const Case& c : refusals)
    {
        c.step();
        wxTEST_DIALOG(EXPECT_FALSE(dialog.Validate()) << c.what, BoxStartingWith(c.message));
    }
    // An empty file and a missing one do not count as loaded.
    wxTEST_DIALOG(EXPECT_FALSE(dialog.LoadTextFile(empty)), BoxStartingWith(L"Plik"));
    wxTEST_DIALOG(EXPECT_FALSE(dialog.LoadFieldsFile(folder + "/brak.xml")), BoxStartingWith(L"Nie można"));
    wxTEST_DIALOG(EXPECT_FALSE(dialog.Validate()),
                  BoxStartingWith(L"Nie wczytano pliku z treścią ani pliku z polami wzorca wydruku"));

    ASSERT_TRUE(dialog.LoadTextFile(good));
    dialog.GetFormatChoice()->SetSelection(2); // "TEKST", chosen after loading
    const wxString command = dialog.BuildCommand();
    EXPECT_TRUE(command.StartsWith(L"<WZORZEC TYP_AKCJI=\"AKTUALIZUJ\" FORMAT=\"5\">")) << command;
    EXPECT_TRUE(command.Contains(L"<p>Zażółć <-CEND-> gęślą</p>")) << command;
    EXPECT_FALSE(command.Contains(L"<POLA>")) << command;
    wxTEST_DIALOG(EXPECT_TRUE(dialog.RunUpdate()), wxExpectModal<wxMessageDialog>(wxYES),
                  BoxStartingWith(L"Zaktualizowano"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM WZORZEC WHERE TEKST = '<p>Zażółć ]]> gęślą</p>' AND FORMAT = 5"),
              "1");
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST(StatusPanelTest, TickedStatusesAsElementsAndSummary)
{
    struct Case
    {
        std::vector<long> ticked; // 0: "Wszyscy"
        const wchar_t* xml;
        const wchar_t* summary;
    } cases[] = {
        {{}, L"", L""},
        {{0, 1}, L"", L""},
        {{7, 1}, L"<STATUS WARTOSC=\"1\"/><STATUS WARTOSC=\"7\"/>", L"Status: aktywny, absolwent"},
        {{13}, L"<STATUS WARTOSC=\"13\"/>", L"Status: kandydat zrezygnował"},
    };
    wxFrame frame(nullptr, wxID_ANY, "t");
    for (const Case& c : cases)
    {
        TPStatus panel(&frame);
        EXPECT_FALSE(panel.GetBox(14)->IsShown());
        for (long code : c.ticked)
            panel.GetBox(code)->SetValue(true);
        EXPECT_EQ(panel.GetStatusesXml(), c.xml);
        EXPECT_EQ(panel.GetStatusesDescription(), c.summary);
    }
}

TEST(TemplateFilesTest, Windows1250BothWaysAndNoQuestionMarks)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool ok;
        const wchar_t* text;
    } reads[] = {
        {"windows-1250", "Za\xbf\xf3\xb3\xe6 \xea\x9c", true, L"Zażółć ęś"},
        {"UTF-8 with a mark", "\xEF\xBB\xBFZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", true, L"Zażółć"},
        {"UTF-8 with a character windows-1250 lacks", "\xEF\xBB\xBFx\xE2\x82\xACy\n\xE2\x98\x83", false,
         nullptr},
        {"a byte windows-1250 leaves empty", "a\x98", false, nullptr},
        {"empty", "", true, L""},
    };
    for (const Case& c : reads)
    {
        wxString text, error;
        EXPECT_EQ(DecodeTemplateFile(c.bytes, text, error), c.ok) << c.what;
        if (c.ok)
            EXPECT_EQ(text, c.text) << c.what;
        else
            EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string bytes;
    wxString error;
    ASSERT_TRUE(EncodeTemplateFile(L"Zażółć ]]> & <p>", bytes, error));
    EXPECT_EQ(bytes, "Za\xbf\xf3\xb3\xe6 ]]> & <p>");
    EXPECT_FALSE(EncodeTemplateFile(L"ok\nsnowman \u2603", bytes, error));
    EXPECT_TRUE(error.Contains(L"\u2603")) << error;
    EXPECT_TRUE(error.Contains(L"2")) << error; // its line
    EXPECT_EQ(TemplateTextFileFilter(4), L"Pliki formularzy (*.form)|*.form");
    EXPECT_EQ(TemplateFieldsFileFilter(), L"Pliki xml (*.xml)|*.xml");
}
} // namespace

// A new template is offered by the side tree as soon as it is saved, not
// only after the next log-in.
TEST_F(TemplateEditorWindowTest, SavedTemplateIsOfferedByTheSideTreeAtOnce)
{
    TTree_menu* tree = main->GetSideTree();
    tree->ShowBranch(BranchPupil, 0);
    TFWzorzec* editor = NewTemplateEditor(29);
    ASSERT_NE(editor, nullptr);
    editor->GetTemplateTextCtrl()->SetValue(L"<p>{{NAZWISKO}}</p>");
    editor->GetDescriptionCtrl()->SetValue(L"Karta wycieczki");
    Button(*editor, TFWzorzec::IdSave);
    const long id = editor->GetTemplateId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(tree->GetBranchId(), BranchPupil);
    const wxTreeItemId item = FindSideTreeItem(*tree, tree->GetRootItem(), 10000 + id);
    ASSERT_TRUE(item.IsOk());
    EXPECT_EQ(tree->GetItemText(item), L"Karta wycieczki");
    Button(*editor, wxID_CANCEL);
    wxYield();
}

// A template saved with a help text: its side-tree item lights the main
// toolbar's "Pomoc", which shows the text; an item without one greys it.
TEST_F(TemplateEditorWindowTest, HelpOfASavedTemplateIsShownFromTheToolbar)
{
    RegisterPrintoutViewer(); // as at start-up
    main->BuildCommandBars();
    TTree_menu* tree = main->GetSideTree();
    tree->ShowBranch(BranchPupil, 0);
    TFWzorzec* editor = NewTemplateEditor(29);
    ASSERT_NE(editor, nullptr);
    editor->GetTemplateTextCtrl()->SetValue(L"<p>{{NAZWISKO}}</p>");
    editor->GetDescriptionCtrl()->SetValue(L"Karta wycieczki");
    editor->GetHelpPanel()->SetPlainText(L"Wpisz cel wycieczki");
    Button(*editor, wxID_OK); // "Zapisz i zamknij"
    wxYield();
    const long id = editor->GetTemplateId();
    ASSERT_GT(id, 0);

    wxToolBar* toolbar = main->GetToolBar();
    ASSERT_NE(toolbar->FindById(CmdHelp), nullptr);
    EXPECT_FALSE(toolbar->GetToolEnabled(CmdHelp));
    const wxTreeItemId item = FindSideTreeItem(*tree, tree->GetRootItem(), 10000 + id);
    ASSERT_TRUE(item.IsOk());
    tree->SelectItem(item);
    EXPECT_TRUE(toolbar->GetToolEnabled(CmdHelp));
    wxCommandEvent click(wxEVT_TOOL, CmdHelp);
    click.SetEventObject(toolbar);
    toolbar->ProcessWindowEvent(click);
    TFPrint* viewer = nullptr;
    for (wxWindow* child : main->GetChildren())
        if (child->GetName() == HelpViewerName(TMain::HelpWindowId))
            viewer = dynamic_cast<TFPrint*>(child);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetLabel(), "Pomoc");
    EXPECT_TRUE(viewer->IsShown());
    EXPECT_TRUE(viewer->GetHtml().Contains(L"Wpisz cel wycieczki")) << viewer->GetHtml();

    const wxTreeItemId other = FindSideTreeItem(*tree, tree->GetRootItem(), TreePupilEdit);
    ASSERT_TRUE(other.IsOk());
    tree->SelectItem(other);
    EXPECT_FALSE(toolbar->GetToolEnabled(CmdHelp));
    viewer->Destroy();
}

// One click on a kind lists its templates; the double click is not needed.
TEST_F(TemplateEditorWindowTest, SingleClickOnAKindListsItsTemplates)
{
    TPWzorzecLista* page = OpenListPage();
    ASSERT_NE(page, nullptr);
    wxTreeCtrl* tree = page->GetKindTree();
    const wxTreeItemId item = FindTemplateKindItem(*tree, 29);
    ASSERT_TRUE(item.IsOk());
    tree->SelectItem(item);
    EXPECT_EQ(page->GetKind(), 29);
    EXPECT_EQ(page->GetKindCaption(), L"Wzorce / Wzorce użytkownika / Uczeń");
}

namespace
{
// "Pola" turned to, as the user turns to it.
void TurnToFields(TFWzorzec& editor)
{
    wxNotebook* book = editor.GetNotebook();
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == "Pola")
            book->SetSelection(i);
}

// The kind's fields on "Pola", one put into the template text at its caret
// by a double click or "Wstaw do wzorca"; "Pomoc" shows the syntax beside
// the help text; a system kind keeps its field list without input fields.
TEST_F(TemplateEditorWindowTest, FieldsOfTheKindAreListedAndInsertedIntoTheText)
{
    TPWzorzecLista* page = nullptr;
    TFWzorzec* editor = NewTemplateEditor(29, &page);
    ASSERT_NE(editor, nullptr);
    TurnToFields(*editor);
    wxXmlListCtrl* fields = editor->GetFieldList()->GetList();
    std::vector<wxString> names;
    for (long i = 0; i < fields->GetItemCount(); ++i)
        names.push_back(fields->GetCellText(i, fields->FindColumn("POLE")));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "DZIS");
    const auto surname = std::find(names.begin(), names.end(), "NAZWISKO");
    ASSERT_NE(surname, names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "PRZEDMIOTY"), names.end());

    wxTextCtrl* text = editor->GetTemplateTextCtrl();
    text->SetValue(L"<p>Uczeń: </p>");
    text->SetInsertionPoint(10);
    fields->SelectRow(long(surname - names.begin()));
    Button(*editor->GetFieldList(), TPTemplateFieldList::IdInsert);
    EXPECT_EQ(text->GetValue(), L"<p>Uczeń: {{NAZWISKO}}</p>");
    EXPECT_EQ(editor->GetNotebook()->GetCurrentPage(), text->GetParent());
    // A double click puts the next one after it.
    const long name = long(std::find(names.begin(), names.end(), "IMIE") - names.begin());
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, fields->GetId());
    activated.SetEventObject(fields);
    activated.m_itemIndex = name;
    fields->ProcessWindowEvent(activated);
    EXPECT_EQ(text->GetValue(), L"<p>Uczeń: {{NAZWISKO}}{{IMIE}}</p>");

    // The help's editor and the syntax as the help page shows them when
    // turned to.
    editor->GetNotebook()->SetSelection(size_t(editor->GetNotebook()->GetPageCount() - 1));
    EXPECT_NE(editor->GetHelpPanel()->GetEditorWindow(), nullptr);
    const wxString syntax = editor->GetSyntaxView()->ToText();
    EXPECT_TRUE(syntax.Contains(wxString::FromUTF8("Składnia wzorca"))) << syntax;
    EXPECT_TRUE(syntax.Contains("{{#lista PRZEDMIOTY}}")) << syntax;
    editor->Destroy();

    // The grade sheet's kind lists the subjects and the sheet's own fields.
    ActivateKind(*page, 38);
    Tool(*page, TWzorzecListaTB::ToolAdd);
    editor = EditorOf(*page);
    ASSERT_NE(editor, nullptr);
    TurnToFields(*editor);
    fields = editor->GetFieldList()->GetList();
    std::vector<wxString> sheet;
    for (long i = 0; i < fields->GetItemCount(); ++i)
        sheet.push_back(fields->GetCellText(i, fields->FindColumn("POLE")));
    for (const char* wanted : {"PRZEDMIOTY", "PRZEDMIOTY.OCENA", "STRONA", "POLOWA"})
        EXPECT_NE(std::find(sheet.begin(), sheet.end(), wanted), sheet.end()) << wanted;
    // Nothing chosen: the user is told and the text stays.
    wxTEST_DIALOG(Button(*editor->GetFieldList(), TPTemplateFieldList::IdInsert),
                  BoxStartingWith(L"Wybierz pole z listy"));
    EXPECT_TRUE(editor->GetTemplateTextCtrl()->GetValue().empty());
    editor->Destroy();

    // The receipt's kind has no input fields, but its page lists its fields.
    ActivateKind(*page, 5);
    Tool(*page, TWzorzecListaTB::ToolAdd);
    editor = EditorOf(*page);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->HasFieldsPage());
    bool fieldsTab = false;
    for (size_t i = 0; i < editor->GetNotebook()->GetPageCount(); ++i)
        fieldsTab = fieldsTab || editor->GetNotebook()->GetPageText(i) == "Pola";
    EXPECT_TRUE(fieldsTab);
    EXPECT_FALSE(editor->GetFieldsCtrl()->IsShown());
    TurnToFields(*editor);
    fields = editor->GetFieldList()->GetList();
    std::vector<wxString> receipt;
    for (long i = 0; i < fields->GetItemCount(); ++i)
        receipt.push_back(fields->GetCellText(i, fields->FindColumn("POLE")));
    EXPECT_NE(std::find(receipt.begin(), receipt.end(), "KWOTA_SLOWNIE"), receipt.end());
    editor->Destroy();
}
} // namespace

// The list page opened from "Administracja": the side menu widened to its
// longest caption still leaves the page the room it asks for, so that every
// tool of its toolbar and the description filter are in sight.
TEST_F(TemplateEditorWindowTest, ListPageFromTheAdministrationBranchIsShownWhole)
{
    main->SetClientSize(1150, 900);
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);
    wxYield();
    TPWzorzecLista* page = OpenListPage();
    ASSERT_NE(page, nullptr);
    wxYield();
    const wxToolBarBase* toolbar = page->GetToolBar();
    const wxToolBarToolBase* last = toolbar->FindById(TWzorzecListaTB::ToolUpdateFromFiles);
    ASSERT_NE(last, nullptr);
    EXPECT_GE(page->GetSize().x, page->GetBestSize().x);
    EXPECT_GE(toolbar->GetSize().x + 1, toolbar->GetBestSize().x);
}

// Every page's boxes are as wide as their captions (the page set-up's
// margins were cut to "arginesy (milimetr").
TEST_F(TemplateEditorWindowTest, EditorBoxesShowTheirCaptionsWhole)
{
    for (int kind : {29, 37})
    {
        TFWzorzec* editor = NewTemplateEditor(kind);
        ASSERT_NE(editor, nullptr);
        wxNotebook* book = editor->GetNotebook();
        int boxes = 0;
        const std::function<void(wxWindow*)> walk = [&](wxWindow* window)
        {
            for (wxWindow* child : window->GetChildren())
            {
                if (auto* box = dynamic_cast<wxStaticBox*>(child);
                    box && box->IsShownOnScreen() && !box->GetLabel().empty())
                {
                    ++boxes;
                    EXPECT_GE(box->GetSize().x, box->GetTextExtent(box->GetLabel()).x + 10)
                        << kind << " " << box->GetLabel();
                }
                walk(child);
            }
        };
        for (size_t i = 0; i < book->GetPageCount(); ++i)
        {
            book->SetSelection(i);
            wxYield();
            walk(book->GetPage(i));
        }
        EXPECT_GE(boxes, 2) << kind;
        editor->Destroy();
        wxYield();
    }
}
