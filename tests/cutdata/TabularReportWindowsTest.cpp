// "Administracja/Dane maszynowe/Raporty tabelaryczne" on the real engine: a
// template built in its editor (two columns, an input field, a filter row
// comparing MATERIAL with it) saved, exported and read back, and run: the
// engine's message names a file holding only the matching rows.
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/PrintTemplateKey.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "cutdata/TFTabRaporty.h"
#include "cutdata/TFTabWzorzec.h"
#include "cutdata/TFTabWzorzecKolumna.h"
#include "cutdata/TFTabWzorzecPole.h"
#include "cutdata/TPTabRapFiltr.h"
#include "cutdata/TPTabWzorzecKolumny.h"
#include "cutdata/TPTabWzorzecPola.h"
#include "cutdata/TTabWzorzec.h"
#include "cutdata/TWzorzecData.h"
#include "forms/templateprint/TFWydrukDefPola.h"
#include "forms/templateprint/TTemplatePrint.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ReloadOffer.h"
#include "tests/support/ShownMainWindowTest.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each test gets its own scratch folder, registered with the engine as the reports folder, and
// three imported log rows: "Blacha" and "blacha", which differ only in case, and "Sklejka". The
// folder lets a test find the report through the path in the engine's message, and the mixed case
// shows how the filter compares text. The helpers turn what the tests know, a window class or a
// field name, into the open window or the list position that the controls take.
class TabularReportWindowsTest : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because the engine and the main window used below come from
        // it. A skip or a fatal assertion there only ends the base SetUp, so the check that
        // follows has to stop this one too.
        ShownMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // CreateTempFileName reserves the name by creating a file. That file has to go before a
        // directory can take the same name.
        folder = wxFileName::CreateTempFileName("szk-raporty");
        wxRemoveFile(folder);
        ASSERT_TRUE(wxMkdir(folder));
        TEngineQuery query;
        // The reports folder as "Foldery" keeps it; a log as the import sends it.
        ASSERT_TRUE(query.ExecuteWrite(
            FormatCommand("<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ GRUPA=\"BAZA_DANYCH\" NAZWA=\"FOLDER_RAPORTY\" "
                          "WARTOSC_TEKST=\"%s\"/></PARAMETRY_ZAPISZ>",
                          folder)));
        // Each row is a separate import carrying the same heading line, so the columns are matched
        // by name. Widths use a decimal comma, and the semicolon separates the values.
        for (const char* line : {"2024-03-01 08:00:00;Blacha;2,5", "2024-03-01 09:00:00;blacha;1,5",
                                 "2024-03-02 10:00:00;Sklejka;3"})
            ASSERT_TRUE(query.Execute(FormatCommand("<CUT_DATA TYP_AKCJI=\"IMPORT\"><NAGLOWEK>%s</NAGLOWEK>"
                                                    "<LINIA>%s</LINIA></CUT_DATA>",
                                                    "DATE_TIME;MATERIAL;WIDTH", wxString::FromUTF8(line))));
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp was skipped or stopped early. The check keeps the
        // recursive delete from being called with an empty path.
        if (!folder.empty())
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ShownMainWindowTest::TearDown();
    }

    // Looks among the top-level windows first and then among the main window's children, so a test
    // need not know how the window is attached. The first match is returned, or null when no
    // reports window is open.
    TFTabRaporty* ReportsWindow()
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* r = dynamic_cast<TFTabRaporty*>(w))
                return r;
        for (wxWindow* w : main->GetChildren())
            if (auto* r = dynamic_cast<TFTabRaporty*>(w))
                return r;
        return nullptr;
    }

    // The dictionary's order is also the order of the field choices in the dialogs and the filter
    // rows, so the index found here goes straight to SetSelection. The comparison is exact. An
    // unknown name, or a dictionary not yet loaded, gives wxNOT_FOUND, which selects nothing.
    static int Position(const wxString& name)
    {
        const auto& fields = FieldDictionary().Fields();
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name)
                return int(i);
        return wxNOT_FOUND;
    }

    wxString folder;
};

// Runs the tool's handler synchronously, including any modal dialogs it opens. That is why a call
// can be wrapped in wxTEST_DIALOG.
void ClickTool(wxWindow& window, int id)
{
    wxCommandEvent click(wxEVT_TOOL, id);
    window.ProcessWindowEvent(click);
}
} // namespace

// One long scenario in which each stage relies on the one before: the template saved here is the
// one later run, edited and copied, and its id is the thread through them.
TEST_F(TabularReportWindowsTest, ATemplateBuiltSavedAndRunFromTheMenu)
{
    wxMenuItem* item = main->GetMenuBar()->FindItem(CmdCutDataReports);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsEnabled());
    PickMenuCommand(*main, CmdCutDataReports);
    TFTabRaporty* reports = ReportsWindow();
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(reports->GetTitle(), "Raporty tabelaryczne");
    EXPECT_EQ(reports->GetList()->GetItemCount(), 0);

    TFTabWzorzec* editor = reports->NewTemplate();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTitle(), "Definicja raportu");
    // Checked before the first use of Position, which would answer wxNOT_FOUND for each name if
    // the dictionary were empty.
    ASSERT_EQ(FieldDictionary().Fields().size(), 23u);

    // Two columns: the day and the material, taken from the table.
    for (const char* name : {"DATE_TIME", "MATERIAL"})
        wxTEST_DIALOG(editor->GetColumnsList()->Add(),
                      ExpectAnswered<TFTabWzorzecKolumna>(
                          [&](TFTabWzorzecKolumna& column)
                          {
                              EXPECT_EQ(column.GetTitle(), "Kolumna raportu");
                              column.GetFieldChoice()->SetSelection(Position(name));
                              // Answers OK only when the dialog accepted its data. A refusal turns
                              // into Cancel, and the row count checked further down then shows the
                              // missing column.
                              return column.Store() ? wxID_OK : wxID_CANCEL;
                          }));
    // A second column of the same field is refused by its description.
    wxTEST_DIALOG(editor->GetColumnsList()->Add(),
                  ExpectAnswered<TFTabWzorzecKolumna>(
                      [&](TFTabWzorzecKolumna& column)
                      {
                          column.GetFieldChoice()->SetSelection(Position("MATERIAL"));
                          // The message box appears while the column dialog's own answer is still
                          // running, so it needs a nested wxTEST_DIALOG. Store returns false,
                          // hence the Cancel below, and the list stays at two columns.
                          wxTEST_DIALOG(EXPECT_FALSE(column.Store()),
                                        BoxStartingWith(wxString::FromUTF8("Istnieje już pole o opisie: ")));
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(editor->GetColumnsList()->GetList()->GetItemCount(), 2);
    EXPECT_EQ(editor->GetColumnsList()->GetList()->GetItemText(0, 0), "Baza danych");

    // The input field MAT, typed with a blank that the name does not keep.
    wxTEST_DIALOG(editor->GetFieldsList()->Add(),
                  ExpectAnswered<TFTabWzorzecPole>(
                      [](TFTabWzorzecPole& field)
                      {
                          field.GetNameCtrl()->SetValue("MA T");
                          EXPECT_EQ(field.GetNameCtrl()->GetEnteredText(), "MAT");
                          field.GetDescriptionCtrl()->SetValue(wxString::FromUTF8("Materiał"));
                          return field.Store() ? wxID_OK : wxID_CANCEL;
                      }));
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(editor->GetData().fields.size(), 1u);
    EXPECT_EQ(editor->GetData().fields[0].name, "MAT");

    // Leaving "Pola wejściowe" offers MAT to the filter rows.
    editor->GetNotebook()->SetSelection(TFTabWzorzec::PageFields);
    // SetSelection sends the page-change events, which ChangeSelection would not, and the update
    // of the filter rows depends on them. Going through the fields page first makes sure that it
    // is really being left.
    editor->GetNotebook()->SetSelection(TFTabWzorzec::PageFilter);
    const TPTabRapFiltr::Row& row = editor->GetFilterPanel()->GetRow(0);
    row.field->SetSelection(Position("MATERIAL"));
    // The first operator in the list. In the run below it matches the typed "blacha" with both
    // "Blacha" and "blacha", so it ignores case.
    row.op->SetSelection(0);
    ASSERT_NE(row.input->FindString("MAT"), wxNOT_FOUND);
    row.input->SetSelection(row.input->FindString("MAT"));
    // Turning away from the filter page moves its rows into the template data. Before that, the
    // choices made above exist only in the controls.
    editor->GetNotebook()->SetSelection(TFTabWzorzec::PageSheet);
    ASSERT_EQ(editor->GetData().filter.size(), 1u);

    // The field used by the filter is not deleted.
    editor->GetFieldsList()->Select(0);
    // The expected dialogs are answered in the order written. The refusal comes only after the
    // question has been answered with Yes.
    wxTEST_DIALOG(editor->GetFieldsList()->Delete(),
                  BoxStartingWith(wxString::FromUTF8("Czy usunąć wybrane pole wejściowe?"), wxID_YES),
                  BoxStartingWith(wxString::FromUTF8("Usunięcie nie jest możliwe - pole użyte w filtrze")));

    // Saved without a description: refused; then saved, and listed.
    wxTEST_DIALOG(EXPECT_FALSE(editor->Save()), BoxStartingWith("Podaj opis wzorca"));
    editor->GetDescriptionCtrl()->SetValue(wxString::FromUTF8("Cięcia według materiału"));
    ASSERT_TRUE(editor->Save());
    // Saving gives a new template its id. The same id is used below to prove that later saves
    // change this row and do not add another.
    const long id = editor->GetTemplateId();
    ASSERT_GT(id, 0);
    EXPECT_FALSE(editor->IsModified());
    // The open reports window follows the save by itself: the new row is there and selected
    // without any reload from the test.
    EXPECT_EQ(reports->GetList()->GetItemCount(), 1);
    EXPECT_EQ(reports->GetList()->GetSelectedId(), id);
    // A second save changes the stored template with its change counter.
    editor->GetCopiesCtrl()->SetValue("2");
    // Position 7 in the combo is stored as PAPID 6. The query below therefore expects 6, while the
    // reopened editor shows position 7 again.
    editor->GetPaperCombo()->SetSelection(7);
    EXPECT_TRUE(editor->IsModified());
    ASSERT_TRUE(editor->Save());
    EXPECT_EQ(editor->GetTemplateId(), id);
    // Folds three checks into one string: 2 copies, paper 6, one row. FORMAT = 6 in the condition
    // means that a template stored under another format would not be found at all.
    EXPECT_EQ(Scalar(("SELECT ILOSCKOP || '|' || PAPID || '|' || count(*) FROM WZORZEC WHERE FORMAT = 6 AND "
                      "ID_WZORZEC = " +
                      std::to_string(id))
                         .c_str()),
              "2|6|1");

    // The exchange file read back into a new editor gives the same documents.
    const wxString exchange = folder + "/wzorzec.xml";
    ASSERT_TRUE(editor->ExportToFile(exchange));
    TFTabWzorzec* second = reports->NewTemplate();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->ImportFromFile(exchange));
    // Comparing the XML documents covers the whole content of columns, fields and filter without
    // naming each member.
    EXPECT_EQ(second->GetData().GetColumnsXml(), editor->GetData().GetColumnsXml());
    EXPECT_EQ(second->GetData().GetFieldsXml(), editor->GetData().GetFieldsXml());
    EXPECT_EQ(second->GetData().GetFilterXml(), editor->GetData().GetFilterXml());
    EXPECT_EQ(second->GetDescriptionCtrl()->GetValue(), wxString::FromUTF8("Cięcia według materiału"));
    const wxString secondExport = folder + "/drugi.xml";
    ASSERT_TRUE(second->ExportToFile(secondExport));
    // Exporting the imported copy has to give the identical text, which also covers what the three
    // documents above leave out, such as the page settings in the file.
    EXPECT_EQ(ReadFileToString(secondExport), ReadFileToString(exchange));
    // Closing the changed copy asks first; "Nie" keeps it open.
    wxTEST_DIALOG(EXPECT_FALSE(second->CloseAsking()),
                  BoxStartingWith(wxString::FromUTF8("Wprowadzone zmiany nie zostały zapisane"), wxID_NO));
    // Destroy sends no close event, so the unsaved changes do not raise the question again.
    second->Destroy();
    wxRemoveFile(exchange);
    wxRemoveFile(secondExport);

    // "Podgląd raportu": the value asked, the engine's message names the file.
    wxString message;
    // Two dialogs follow in turn: first the form asking for the template's input fields, then the
    // message box with the result.
    wxTEST_DIALOG(ClickTool(*editor, TFTabWzorzec::ToolPreview),
                  ExpectAnswered<TFWydrukDefPola>(
                      [](TFWydrukDefPola& fields)
                      {
                          // The entry control carries the input field's name as its window name,
                          // so it can be found by "MAT".
                          auto* value = dynamic_cast<wxTextCtrl*>(fields.FindWindow("MAT"));
                          // The lambda returns an int, so the ASSERT macros, which return nothing,
                          // cannot be used in it. The null check below takes their place.
                          EXPECT_NE(value, nullptr);
                          if (value)
                              value->SetValue("blacha");
                          return wxID_OK;
                      }),
                  ExpectAnswered<wxMessageDialog>(
                      [&](wxMessageDialog& box)
                      {
                          // Copied out here because the box is gone once the tool's handler has
                          // returned.
                          message = box.GetMessage();
                          return wxID_OK;
                      }));
    const int at = message.Find(folder);
    ASSERT_NE(at, wxNOT_FOUND) << message;
    // Takes everything from the folder name to the end of the message as the path, so the message
    // must end with the file name.
    const std::string report = ReadFileToString(message.Mid(at));
    // The file starts with the UTF-8 byte order mark, then a heading and CRLF line ends. Of the
    // three imported rows "Sklejka" is filtered out, the other two keep their own spelling, and
    // WIDTH is absent because the template has no such column.
    EXPECT_EQ(report, "\xEF\xBB\xBF"
                      "DATE_TIME;MATERIAL\r\n"
                      "2024-03-01 08:00:00;Blacha\r\n"
                      "2024-03-01 09:00:00;blacha\r\n");
    editor->Destroy();

    // Edit opens the stored template; copy saves a second one, selected.
    reports->GetList()->SelectId(id);
    TFTabWzorzec* edited = reports->EditTemplate();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetTemplateId(), id);
    EXPECT_EQ(edited->GetColumnsList()->GetList()->GetItemCount(), 2);
    EXPECT_EQ(edited->GetPaperCombo()->GetSelection(), 7);
    // Filling the controls from the stored template must not count as a change, or closing an
    // untouched editor would ask about saving.
    EXPECT_FALSE(edited->IsModified());
    // Saved with its filter page never turned to: the filter stays as stored;
    // turned to, the page shows it.
    const std::string storedFilter =
        Scalar(("SELECT FILTR FROM WZORZEC WHERE ID_WZORZEC = " + std::to_string(id)).c_str());
    // Makes sure that there is a filter to lose. Without this, the comparison after the save could
    // pass on two empty values.
    ASSERT_NE(storedFilter.find("MAT"), std::string::npos);
    edited->GetDescriptionCtrl()->SetValue(wxString::FromUTF8("Cięcia według materiału 2"));
    ASSERT_TRUE(edited->Save());
    EXPECT_EQ(Scalar(("SELECT FILTR FROM WZORZEC WHERE ID_WZORZEC = " + std::to_string(id)).c_str()),
              storedFilter);
    // The stored filter reaches the row's controls when the page is shown. The check of IsModified
    // below proves that this filling is not taken for an edit.
    edited->GetNotebook()->SetSelection(TFTabWzorzec::PageFilter);
    const TPTabRapFiltr::Row& shown = edited->GetFilterPanel()->GetRow(0);
    EXPECT_EQ(shown.field->GetSelection(), Position("MATERIAL"));
    EXPECT_EQ(shown.input->GetStringSelection(), "MAT");
    EXPECT_FALSE(edited->IsModified());
    // "Podgląd" shows a column in its dialog, read-only: nothing to save.
    edited->GetColumnsList()->Select(1);
    // The event is sent to the toolbar and, being a command event, travels up to the list panel's
    // handler as a real click would.
    wxTEST_DIALOG(
        {
            wxCommandEvent view(wxEVT_TOOL, TPTabWzorzecLista::ToolView);
            edited->GetColumnsList()->GetToolBar()->ProcessWindowEvent(view);
        },
        ExpectAnswered<TFTabWzorzecKolumna>(
            [](TFTabWzorzecKolumna& column)
            {
                EXPECT_FALSE(column.GetFieldChoice()->IsEnabled());
                wxWindow* ok = column.FindWindow(wxID_OK);
                // Either form of read-only dialog is accepted: one with no OK button or one with
                // the button hidden.
                EXPECT_TRUE(ok == nullptr || !ok->IsShown());
                return wxID_CANCEL;
            }));
    EXPECT_TRUE(edited->GetColumnsList()->GetToolBar()->FindById(TPTabWzorzecLista::ToolView) != nullptr);
    EXPECT_EQ(edited->GetColumnsList()->GetList()->GetItemCount(), 2);
    EXPECT_FALSE(edited->IsModified());
    edited->Destroy();
    // The copy is made from the row still selected in the list. Its id stays 0 until the first
    // save, which is what makes that save add a new row instead of overwriting the original.
    TFTabWzorzec* copy = reports->CopyTemplate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTemplateId(), 0);
    copy->GetDescriptionCtrl()->SetValue("Kopia");
    ASSERT_TRUE(copy->Save());
    EXPECT_NE(copy->GetTemplateId(), id);
    EXPECT_EQ(reports->GetList()->GetItemCount(), 2);
    EXPECT_EQ(reports->GetList()->GetSelectedId(), copy->GetTemplateId());
    copy->Destroy();
    reports->Destroy();
}

// Another workstation saves the template while its editor is open: the
// save is refused with the reload offered; read again, the editor shows the
// other description, and the description typed again saves.
TEST_F(TabularReportWindowsTest, AStaleSaveOffersTheOtherWorkstationsTemplate)
{
    TTabWzorzec data;
    TabColumn material;
    material.name = "MATERIAL";
    material.opis = "MATERIAL";
    material.dataType = 1;
    data.columns.push_back(material);
    data.tableName = "CUT_DATA";
    // Builds the save command for both cases. The head supplies the element name together with its
    // leading attributes: "WZORZEC_NOWY" alone adds a template, while "WZORZEC_EDYTUJ" with the id
    // and change counter alters one. The head and the documents are wrapped in XmlFragment because
    // they are markup, not attribute text.
    const auto save = [&](const wxString& head, const wxString& description)
    {
        return FormatCommand(
            "<WZORZEC TYP_AKCJI=\"ZAPIS\"><%s NAZWA=\"%s\" OPIS=\"%s\" FORMAT=\"%d\" "
            "UST_UZYT_BLOKUJ=\"0\" ML=\"20\" MP=\"20\" MG=\"20\" MD=\"20\" ILOSCKOP=\"1\" "
            "PAPID=\"9\"/><TEKST><![CDATA[%s]]></TEKST><POLA><![CDATA[%s]]></POLA><FILTR><![CDATA[%s]]>"
            "</FILTR></WZORZEC>",
            XmlFragment{head}, PrintTemplateKey(kCutDataReportKind), description,
            int(TTemplatePrint::kFormatTabular), XmlFragment{data.GetColumnsXml()},
            XmlFragment{data.GetFieldsXml()}, XmlFragment{data.GetFilterXml()});
    };
    long id = 0;
    ASSERT_TRUE(TEngineQuery().GetId(save("WZORZEC_NOWY", "Raport"), id));
    PickMenuCommand(*main, CmdCutDataReports);
    TFTabRaporty* reports = ReportsWindow();
    ASSERT_NE(reports, nullptr);
    reports->GetList()->SelectId(id);
    // The editor has to be open before the other workstation saves. Opened afterwards, it would
    // load "Inny" with the new counter and there would be no clash.
    TFTabWzorzec* editor = reports->EditTemplate();
    ASSERT_NE(editor, nullptr);
    TEngineQuery read;
    // Reads the current change counter so that the other workstation's save is accepted. That save
    // moves the counter on and leaves the open editor holding the old one.
    ASSERT_TRUE(read.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", id)));
    ASSERT_TRUE(OtherWorkstation(save(
        FormatCommand("WZORZEC_EDYTUJ ID_WZORZEC=\"%ld\" ZMIANA_NR=\"%s\"", id, read.GetField("ZMIANA_NR")),
        "Inny")));
    editor->GetDescriptionCtrl()->SetValue(wxString::FromUTF8("Mój"));
    // The offer has to name the value typed here, since the reload replaces it in the editor with
    // "Inny".
    ExpectReloadOffered([&] { return editor->Save(); }, wxString::FromUTF8("Opis: Mój"));
    EXPECT_EQ(editor->GetDescriptionCtrl()->GetValue(), "Inny");
    EXPECT_EQ(editor->GetColumnsList()->GetList()->GetItemCount(), 1);
    editor->GetDescriptionCtrl()->SetValue(wxString::FromUTF8("Mój"));
    // The same edit passes this time because the reload also brought in the newer change counter.
    EXPECT_TRUE(editor->Save());
    EXPECT_EQ(Scalar(("SELECT OPIS FROM WZORZEC WHERE ID_WZORZEC = " + std::to_string(id)).c_str()), "Mój");
    editor->Destroy();
    reports->Destroy();
}

// The column and input-field dialogs refuse what the template cannot hold;
// "Test formuły" shows the engine's value of a "#:" default.
TEST_F(TabularReportWindowsTest, TheDialogsRefuseClashesAndTestAFormula)
{
    // The dictionary is shared by the whole process, so a test run earlier may have loaded it
    // already. Load is called only when the 23 fields are not there, as this test opens no reports
    // window that would do it.
    ASSERT_TRUE(FieldDictionary().Fields().size() == 23u || FieldDictionary().Load());
    TTabWzorzec data;
    // The computed column that the cases below collide with: name ILE, description "Ile", formula
    // WIDTH*2.
    data.columns = {{1, "ILE", "Ile", 0, 1, "WIDTH*2", 3}};
    // Each case breaks a single rule and fills the rest properly, so the message points to one
    // cause. The first three leave a value empty. Then WIDTH clashes with a table field, ILE with
    // the column's name and "Ile" with its description.
    const struct
    {
        const char* name;
        const char* description;
        const char* formula;
        const char* message;
    } computed[] = {
        {"", "Opis", "1", "Podaj nazwę pola"},
        {"SUMA", "", "1", "Podaj opis pola"},
        {"SUMA", "Suma", "", "Wprowadź formułę wyliczenia"},
        {"WIDTH", "Szer", "1", "Podaj inną nazwę pola, istnieje pole bazy danych o nazwie: WIDTH"},
        {"ILE", "Inny", "1", "Istnieje już pole o nazwie: ILE"},
        {"SUMA", "Ile", "1", "Istnieje już pole o opisie: Ile"},
    };
    for (const auto& c : computed)
    {
        SCOPED_TRACE(c.message);
        TFTabWzorzecKolumna dialog(main);
        dialog.StartNew(data);
        dialog.GetKindChoice()->SetSelection(TFTabWzorzecKolumna::KindComputed);
        // SetSelection on a choice sends no event, so the switch of kind has to be applied by
        // hand. The same holds for the later SetKind and for ApplyType.
        dialog.SetKind(TFTabWzorzecKolumna::KindComputed);
        dialog.GetNameCtrl()->SetValue(c.name);
        dialog.GetDescriptionCtrl()->SetValue(wxString::FromUTF8(c.description));
        dialog.GetFormulaCtrl()->SetValue(c.formula);
        wxTEST_DIALOG(EXPECT_FALSE(dialog.Store()), BoxStartingWith(wxString::FromUTF8(c.message)));
    }
    // Editing a computed column keeps its own name; switched to a table
    // field it keeps no formula.
    {
        TFTabWzorzecKolumna dialog(main);
        ASSERT_TRUE(dialog.Load(data, 0));
        EXPECT_EQ(dialog.GetNameCtrl()->GetEnteredText(), "ILE");
        // Storing it unchanged must succeed: the check for duplicates has to leave out the column
        // being edited, or ILE would clash with itself.
        ASSERT_TRUE(dialog.Store());
        dialog.GetKindChoice()->SetSelection(TFTabWzorzecKolumna::KindDatabase);
        dialog.SetKind(TFTabWzorzecKolumna::KindDatabase);
        dialog.GetFieldChoice()->SetSelection(Position("WIDTH"));
        // Store writes back into the element that was loaded, so the checks below read the same
        // index. The formula and its result type are cleared along with the kind.
        ASSERT_TRUE(dialog.Store());
        EXPECT_EQ(data.columns[0].name, "WIDTH");
        EXPECT_EQ(data.columns[0].script, "");
        EXPECT_EQ(data.columns[0].resultType, 0);
        EXPECT_EQ(data.columns[0].kind, 0);
    }

    // A choice field takes its default from its options; no empty option is kept.
    TFTabWzorzecPole field(main);
    field.StartNew(data);
    field.GetNameCtrl()->SetValue("ODP");
    field.GetDescriptionCtrl()->SetValue(wxString::FromUTF8("Odpowiedź"));
    // The choice counts its entries from 0 and the type constants from 1, hence the minus one. The
    // stored type checked below is the constant itself.
    field.GetTypeChoice()->SetSelection(kFieldChoice - 1);
    field.ApplyType();
    wxTEST_DIALOG(EXPECT_FALSE(field.Validate()), BoxStartingWith("Podaj opcje wyboru"));
    // One option per line. The two line breaks at the end would give empty options, which are
    // dropped, so two remain.
    field.GetOptionsCtrl()->SetValue("TAK\nNIE\n\n");
    // The default must match an option exactly, including case: "tak" is refused although "TAK" is
    // in the list.
    field.GetDefaultCtrl()->SetValue("tak");
    wxTEST_DIALOG(EXPECT_FALSE(field.Validate()),
                  BoxStartingWith(wxString::FromUTF8("Popraw wartość domyślną")));
    field.GetDefaultCtrl()->SetValue("TAK");
    ASSERT_TRUE(field.Store());
    ASSERT_EQ(data.fields.size(), 1u);
    EXPECT_EQ(data.fields[0].options.size(), 2u);
    EXPECT_EQ(data.fields[0].type, kFieldChoice);

    // The formula test: the prefix is needed; the engine's value is shown.
    field.GetDefaultCtrl()->SetValue("_DATE");
    wxTEST_DIALOG(EXPECT_EQ(field.TestFormula(), ""),
                  BoxStartingWith(wxString::FromUTF8("Formuła musi zaczynać")));
    field.GetDefaultCtrl()->SetValue("#:2+3");
    // The calculated value is both shown in the box and returned: 2+3 gives "5".
    wxTEST_DIALOG(EXPECT_EQ(field.TestFormula(), "5"), BoxStartingWith("5"));
}

// The dictionary follows the field settings: every row's place, and the
// description given.
TEST_F(TabularReportWindowsTest, TheFieldDictionaryFollowsTheFieldSettings)
{
    TEngineQuery query;
    // ID_WLASNE sets the place and OPIS the description: USER_ID is put first as "Operator", and
    // DATE_TIME second.
    ASSERT_TRUE(query.ExecuteWrite(
        "<PARAMETRY_ZAPISZ><PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"TABELA\" ID_WLASNE=\"1\" "
        "NAZWA=\"USER_ID\" "
        "OPIS=\"Operator\" WARTOSC_INT=\"70\" OPCJE=\"1\"/><PARAMETR_ZAPISZ ID_PARAMETR=\"0\" "
        "GRUPA=\"TABELA\" "
        "ID_WLASNE=\"2\" NAZWA=\"DATE_TIME\" OPIS=\"DATE_TIME\" WARTOSC_INT=\"70\" OPCJE=\"1\"/>"
        "</PARAMETRY_ZAPISZ>"));
    // A dictionary of its own, loaded after the settings were written. The shared one may already
    // hold the earlier order.
    TWzorzecData dictionary;
    ASSERT_TRUE(dictionary.Load());
    // Settings for two fields do not shorten the dictionary; the fields without settings are still
    // in it.
    ASSERT_EQ(dictionary.Fields().size(), 23u);
    EXPECT_EQ(dictionary.Fields()[0].name, "USER_ID");
    EXPECT_EQ(dictionary.Fields()[0].opis, "Operator");
    EXPECT_EQ(dictionary.Fields()[1].name, "DATE_TIME");
    // GetFieldPos does not return the index in Fields(): USER_ID stands at index 0 here, yet its
    // position is 23. GetFieldType below expects this position, not an index.
    EXPECT_EQ(dictionary.GetFieldPos("USER_ID"), 23);
    EXPECT_EQ(dictionary.GetFieldType(dictionary.GetFieldPos("WIDTH")), 7);
}
