/*
 * Drives the record dialog base through its life with a scripted engine: load by id, fill the
 * bound control, press a button, then look at the command sent and the code the dialog ended with.
 * A record id of 0 means a new record, so nothing is read and OK sends the insert command; a
 * loaded record sends the update command. Validation comes before a command goes out, and a
 * refused or failed save leaves the dialog open. The last test runs a report dialog against a real
 * engine.
 */
#include "controls/IDialog.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// A small operator-like dialog with one bound field.
class OperatorDialog : public IDialog
{
public:
    explicit OperatorDialog(bool valid = true) : IDialog(nullptr, wxID_ANY, "Operator"), valid(valid)
    {
        // The last argument ties the control to its field: the NAZWISKO element of an answer fills
        // it, and its text goes back as the NAZWISKO attribute. The dialog, being its parent,
        // deletes it.
        name = new wxXmlTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                 "NAZWISKO");
    }
    void BuildReadCommand(long id) override
    {
        command = FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id);
    }
    void BuildInsertCommand() override { command = "<OPERATOR_NOWY " + GetRecordAttributes() + "/>"; }
    void BuildUpdateCommand() override
    {
        command =
            FormatCommand("<OPERATOR_EDYTUJ ID_OPERATOR=\"%ld\" ", recordId) + GetRecordAttributes() + "/>";
    }
    bool Validate() override { return valid; }
    bool AfterLoad() override
    {
        ++afterLoads;
        return true;
    }
    void InitControls() override { ++inits; }
    // Only notes the code, as no modal loop runs; 0 means not ended, since wxID_OK is not 0.
    void EndModal(int code) override { ended = code; }

    // Sends the click as if from the dialog itself, so ids without a real button can be pressed
    // too.
    void Press(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(this);
        ProcessWindowEvent(click);
    }

    wxXmlTextCtrl* name;
    bool valid;
    int afterLoads = 0;
    int inits = 0;
    int ended = 0;
};

// The destructor body runs before the members go, so Destroy is called while the scripted engine
// is still in place; scope is built from engine and has to follow it.
struct IDialogTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    OperatorDialog* dialog = new OperatorDialog;
    ~IDialogTest() override { dialog->Destroy(); }
};

const wxString OperatorRecord = OkData("<OPERATOR><NAZWISKO>Nowak</NAZWISKO></OPERATOR>");
} // namespace

TEST_F(IDialogTest, LoadReadsRecordIntoBoundControlsAndUpdatesOnOk)
{
    engine.Expect("<OPERATOR_DANE ID_OPERATOR=\"7\"/>", OperatorRecord);
    ASSERT_TRUE(dialog->Load(7));
    EXPECT_EQ(dialog->GetRecordId(), 7);
    EXPECT_EQ(dialog->name->GetValue(), "Nowak");
    dialog->name->SetValue("Nowak-Kowalska");

    // Record 7 was loaded, so OK must choose update over insert; the text here is a part of the
    // command, not the whole.
    engine.Expect("OPERATOR_EDYTUJ ID_OPERATOR=\"7\"", OkAnswer());
    dialog->Press(wxID_OK);
    EXPECT_EQ(dialog->ended, wxID_OK);
    EXPECT_NE(engine.Commands().back().Find("NAZWISKO=\"Nowak-Kowalska\""), wxNOT_FOUND);
}

TEST_F(IDialogTest, NewRecordSendsNothingOnLoadAndInsertsOnOk)
{
    EXPECT_TRUE(dialog->Load(0));
    EXPECT_TRUE(engine.Commands().empty());
    EXPECT_EQ(dialog->afterLoads, 1);
    engine.Expect("<OPERATOR_NOWY", OkAnswer());
    dialog->Press(wxID_OK);
    EXPECT_EQ(dialog->ended, wxID_OK);
}

TEST_F(IDialogTest, FailedReadKeepsRecordAndSkipsAfterLoad)
{
    engine.Expect("OPERATOR_DANE", ErrAnswer("Brak operatora"));
    wxTEST_DIALOG(EXPECT_FALSE(dialog->Load(3)), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(dialog->GetRecordId(), 0);
    EXPECT_EQ(dialog->afterLoads, 0);
}

TEST_F(IDialogTest, InitControlsRunsOnce)
{
    dialog->Load(0);
    dialog->Load(0);
    // The event a dialog gets when it is shown; after two loads it is the third chance to run
    // InitControls.
    wxInitDialogEvent init(dialog->GetId());
    dialog->ProcessWindowEvent(init);
    EXPECT_EQ(dialog->inits, 1);
}

TEST_F(IDialogTest, RefusedValidationSendsNothing)
{
    dialog->valid = false;
    for (int id : {SaveIdOk, SaveIdBackground, SaveIdGetId, SaveIdGetIdBackground, SaveIdExecute,
                   SaveIdExecuteBackground})
        dialog->Press(id);
    EXPECT_TRUE(engine.Commands().empty());
    EXPECT_EQ(dialog->ended, 0);
}

TEST_F(IDialogTest, InsertMessageShownOnSuccessAndEngineReasonOnFailure)
{
    dialog->SetInsertMessage("Wartość została dodana");
    engine.Expect("OPERATOR_NOWY", ErrAnswer("Duplikat nazwy"));
    wxTEST_DIALOG(dialog->Press(wxID_OK),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("error box with the engine's reason"));
    EXPECT_EQ(dialog->ended, 0);

    engine.Expect("OPERATOR_NOWY", OkAnswer());
    wxTEST_DIALOG(dialog->Press(wxID_OK), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Informacja"));
    EXPECT_EQ(dialog->ended, wxID_OK);
}

TEST_F(IDialogTest, SaveGetIdKeepsNewId)
{
    engine.Expect("OPERATOR_NOWY", OkData("57"));
    // The answer's data, 57, becomes the record id.
    dialog->Press(9002);
    EXPECT_EQ(dialog->ended, wxID_OK);
    EXPECT_EQ(dialog->GetRecordId(), 57);
}

TEST_F(IDialogTest, ExecuteSavesLeaveTheAnswerInTheExternalQueryAlsoWithWritesOff)
{
    // Report and filter requests write nothing: the write guard lets them by.
    for (int id : {9004, 9006})
    {
        SCOPED_TRACE(id);
        for (bool writes : {true, false})
        {
            TEngineQuery external;
            dialog->SetExternalQuery(&external);
            dialog->ended = 0;
            // The flag is global, so it is off for the press alone.
            WritesAllowed = writes;
            engine.Expect("OPERATOR_NOWY", OkData("<![CDATA[<html>raport</html>]]>"));
            dialog->Press(id);
            WritesAllowed = true;
            EXPECT_EQ(dialog->ended, wxID_OK);
            EXPECT_EQ(external.GetText(), "<html>raport</html>");
        }
    }
    // Two ids with writes on and off make four scripted answers, all to be used up.
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(IDialogTest, Button9005TriggersNoSave)
{
    dialog->Press(9005);
    EXPECT_TRUE(engine.Commands().empty());
}

namespace
{
// A report dialog: its "save" asks the engine for the operator list page.
class OperatorReportDialog : public IDialog
{
public:
    OperatorReportDialog() : IDialog(nullptr, wxID_ANY, "Raport") {}
    void BuildReadCommand(long) override {}
    void BuildInsertCommand() override
    {
        // The 0L matches %ld; the name goes out empty, STATUS as 1 and ID_KATEGORIA as 0.
        command =
            FormatCommand("<OPERATOR_HLISTA NAZWISKO=\"%s\" STATUS=\"%d\" ID_KATEGORIA=\"%ld\"/>", "", 1, 0L);
    }
    void BuildUpdateCommand() override { BuildInsertCommand(); }
    void EndModal(int code) override { ended = code; }
    int ended = 0;
};

class IDialogRealEngineTest : public RealEngineTest
{
};
} // namespace

TEST_F(IDialogRealEngineTest, ReportSaveWorksOnAReadOnlyDatabase)
{
    TEngineQuery block;
    // Writing is blocked in the database and, one line down, by the program's own flag; a report
    // save has to pass both.
    ASSERT_TRUE(block.Execute("<BAZA_BLOKUJ_ZAPIS/>", false));
    WritesAllowed = false;
    OperatorReportDialog dialog;
    TEngineQuery external;
    dialog.SetExternalQuery(&external);
    wxCommandEvent click(wxEVT_BUTTON, 9004);
    click.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(click);
    EXPECT_EQ(dialog.ended, wxID_OK) << LastEngineMessage;
    EXPECT_TRUE(external.GetText().Contains("admin")) << external.GetText();
    // The block was set in the database, not in this dialog, so it has to be lifted explicitly.
    block.Execute("<BAZA_ODBLOKUJ_ZAPIS/>", false);
}
