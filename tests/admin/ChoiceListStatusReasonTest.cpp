// A reason added in "Ustawienia/Listy parametrów" is offered by the status
// dialog opened afterwards from the side tree of a ward made through the
// pupil menu, all on the real engine in the main window.
#include "admin/choicelists/TFEdList_szkola.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlComboBox.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFStatus.h"
#include "enrolment/TFWychowanek.h"
#include "forms/TPOsoba.h"
#include "forms/TPUczen.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Follows one value across three dialogs: the list editor stores a reason, the pupil form makes a
// ward, and the status dialog opened from that ward's tree item must offer the reason. The group
// has to exist first, because the ward is put into it. SetUp also fixes the date format and the
// options, which are shared by the whole program and set again in TearDown.
class ChoiceListStatusReasonTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The format is global, so the old one is kept for TearDown. The admission date typed
        // below is written to fit the format set here.
        keptFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        group = AddGroupThroughDialog(1, "Motylki");
        // A failed ASSERT leaves SetUp at this point with the store open and main still null.
        ASSERT_GT(group, 0);
        ASSERT_TRUE(LoadDictionaries());
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        if (main)
            CloseTestMainWindow(main);
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        // Asked separately from main, since SetUp can stop after the store was opened and before
        // the window was made.
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }
    // ChangeValue sets the text without sending a text event. A field that is missing or of
    // another type fails the test, but the ASSERT leaves just this helper, and the form goes on
    // being filled.
    static void Set(TPOsoba* panel, const char* field, const wxString& value)
    {
        auto* text = dynamic_cast<wxTextCtrl*>(panel->FindField(field));
        ASSERT_NE(text, nullptr) << field;
        text->ChangeValue(value);
    }
    // Sends the press to the dialog's own handler and passes on OK only if the handler ended with
    // it. A form that was refused is closed with Cancel, so the test does not hang on it.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    wxString keptFormat;
    TempConfigStore config;
    long group = 0;
    TMain* main = nullptr;
};

class ReasonPrompt : public wxExpectModalBase<wxTextEntryDialog, ReasonPrompt>
{
protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        dialog->SetValue(wxString::FromUTF8("Przeniesienie do innej placówki"));
        return wxID_OK;
    }
};
} // namespace

TEST_F(ChoiceListStatusReasonTest, AddedReasonIsOfferedByTheStatusDialog)
{
    wxTEST_DIALOG(PickMenuCommand(*main, CmdParameterLists),
                  ExpectAnswered<TFEdList_szkola>(
                      [](TFEdList_szkola& editor)
                      {
                          // The list chosen here has to be the one behind the action picked in the
                          // status dialog below, or the reason would not be offered.
                          editor.GetTree()->SelectItem(editor.FindGroupNode("ST_ZREZYG"));
                          wxTEST_DIALOG(editor.AddValue(), ReasonPrompt());
                          return wxID_OK;
                      }));

    wxTEST_DIALOG(PickMenuCommand(*main, CmdWardNew), ExpectAnswered<TFWychowanek>(
                                                          [this](TFWychowanek& dialog)
                                                          {
                                                              TPOsoba* person = dialog.GetPersonPanel();
                                                              Set(person, "IMIE", L"Zosia");
                                                              Set(person, "NAZWISKO", L"Wróbel");
                                                              Set(person, "A_ULICA", L"Krótka");
                                                              Set(person, "A_MIEJSCOWOSC", L"Sandomierz");
                                                              TPUczen* ward = dialog.GetPupilPanel();
                                                              ward->SetGroup(group);
                                                              ward->typeList->SetSelection(0);
                                                              ward->admissionDate->SetValue("01-09-2024");
                                                              return PressOk(dialog);
                                                          }));
    // The item belongs to the ward just saved, so a form that was refused makes this step fail
    // too.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeWardStatusChange)),
                  ExpectAnswered<TFStatusWychowanek>(
                      [](TFStatusWychowanek& dialog)
                      {
                          // On failure the message prints the present status and the actions that
                          // are offered, as the set of actions depends on the status.
                          const int at = dialog.GetActionList()->FindString(L"Zrezygnował");
                          EXPECT_NE(at, wxNOT_FOUND) << dialog.GetStatusText()->GetLabel() << " | "
                                                     << wxJoin(dialog.GetActionList()->GetStrings(), '|');
                          dialog.GetActionList()->SetSelection(at);
                          // SetSelection sends no event, so the choice is announced by hand. The
                          // reasons are looked at after the dialog has handled it.
                          wxCommandEvent event(wxEVT_COMBOBOX, TFStatus::ID_ACTION);
                          event.SetEventObject(dialog.GetActionList());
                          dialog.ProcessWindowEvent(event);
                          EXPECT_NE(dialog.GetReasonBox()->FindString(
                                        wxString::FromUTF8("Przeniesienie do innej placówki")),
                                    wxNOT_FOUND);
                          return wxID_CANCEL;
                      }));
}
