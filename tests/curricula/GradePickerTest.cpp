// The grade picker over the main window: the grades of each type, the
// selection kept or cleared as the type changes, and its two refusals.
#include "grades/periods/TFOcenyWybor.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ScriptedEngine.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
class GradePickerTest : public FreshProgramTest
{
protected:
    static void ChooseType(TFOcenyWybor& picker, int index)
    {
        picker.GetTypeList()->SetSelection(index);
        wxCommandEvent chosen(wxEVT_LISTBOX, TFOcenyWybor::TypeListId);
        chosen.SetEventObject(picker.GetTypeList());
        chosen.SetInt(index);
        picker.GetTypeList()->ProcessWindowEvent(chosen);
    }

    static void ChooseGrade(TFOcenyWybor& picker, const wxString& grade)
    {
        picker.GetGradeList()->SetSelection(picker.GetGradeList()->FindString(grade, true));
    }

    // "Ok" pressed, or the search key when menu is true.
    static int Confirm(TFOcenyWybor& picker, bool menu = false)
    {
        picker.SetReturnCode(0);
        wxCommandEvent ok(menu ? wxEVT_MENU : wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&picker);
        picker.ProcessWindowEvent(ok);
        return picker.GetReturnCode();
    }

    static wxArrayString Grades(const TFOcenyWybor& picker) { return picker.GetGradeList()->GetStrings(); }
};
} // namespace

TEST_F(GradePickerTest, GradesFollowTheTypeAndTheChoiceIsGivenBack)
{
    TFOcenyWybor picker(main);
    EXPECT_EQ(picker.GetTitle(), wxString::FromUTF8("Wybór oceny"));
    EXPECT_EQ(picker.GetSize(), wxSize(400, 300));
    EXPECT_EQ(picker.GetTypeList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(picker.GetGradeType(), 1);
    const wxString scale[] = {"1", "2", "3", "4", "5", "6", "X", "NK", "TERMIN_DOD", " "};
    EXPECT_EQ(Grades(picker), wxArrayString(10, scale));
    EXPECT_EQ(picker.GetSelectedGrade(), wxString());

    wxTEST_DIALOG(EXPECT_EQ(Confirm(picker), 0), ExpectBox(wxString::FromUTF8("Ocena nie została wybrana")));

    // "5" without a type chosen: the scale.
    ChooseGrade(picker, "5");
    EXPECT_EQ(Confirm(picker), wxID_OK);
    EXPECT_EQ(picker.GetGradeType(), 1);
    EXPECT_EQ(picker.GetSelectedGrade(), wxT("5"));
    // The scale chosen while shown keeps the grade.
    ChooseType(picker, 0);
    EXPECT_EQ(picker.GetSelectedGrade(), wxT("5"));

    ChooseType(picker, 1);
    EXPECT_EQ(picker.GetGradeType(), 2);
    const wxString passFail[] = {"Z", "N", "X", " "};
    EXPECT_EQ(Grades(picker), wxArrayString(4, passFail));
    EXPECT_EQ(picker.GetSelectedGrade(), wxString());
    ChooseGrade(picker, "N");
    ChooseType(picker, 1);
    EXPECT_EQ(picker.GetSelectedGrade(), wxT("N"));

    // The blank is no grade, given back as one space; the search key confirms.
    ChooseGrade(picker, " ");
    EXPECT_EQ(Confirm(picker, true), wxID_OK);
    EXPECT_EQ(picker.GetSelectedGrade(), wxT(" "));
    EXPECT_EQ(picker.GetGradeType(), 2);
}
