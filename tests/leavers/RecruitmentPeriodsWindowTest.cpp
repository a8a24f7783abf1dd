// The recruitment periods on the real engine, opened from the main window's
// menu "Ustawienia/Nabory" and kept the way an operator does it.
#include "controls/MyDatePicker.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TSessionOperator.h"
#include "leavers/TFNabor.h"
#include "leavers/TFNabory.h"
#include "lists/TListaToolBarBase.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShownMainWindowTest.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
class RecruitmentPeriodsWindowTest : public ShownMainWindowTest
{
};

// The handler has finished when this returns, including any editor or box it opened, so the list
// can be checked straight away.
void Tool(wxWindow& window, int id)
{
    wxCommandEvent click(wxEVT_MENU, id);
    window.ProcessWindowEvent(click);
}

// The list window is the first expectation, and the editors and boxes raised by its tools use up
// the following ones in turn. The expectations must stay alive until run() ends, since the hook
// only points to them.
template <class Run, class... Expected> void ExpectModals(Run run, const Expected&... expected)
{
    wxTestingModalHook hook(__FILE__, __LINE__, "ExpectModals");
    (hook.AddExpectation(expected), ...);
    run();
    hook.CheckUnmetExpectations();
}

// A choice holds its description after the first '$': "7$Nabór jesienny" is compared as "Nabór
// jesienny". An item without '$' counts as an empty description.
bool Offered(const wxArrayString& choices, const wxString& description)
{
    for (const wxString& item : choices)
        if (item.AfterFirst('$') == description)
            return true;
    return false;
}
} // namespace

// Needs no window or engine: the text depends only on the column name and the value.
TEST(RecruitmentOrderCell, NamesOnlyTheTwoMarks)
{
    EXPECT_EQ(FormatRecruitmentOrder("BIEZACY", "1"), L"DOMYŚLNY");
    EXPECT_EQ(FormatRecruitmentOrder("BIEZACY", "2"), "KOLEJNY");
    for (const char* other : {"0", "", "3"})
        EXPECT_EQ(FormatRecruitmentOrder("BIEZACY", other), "") << other;
    // Other columns pass through unchanged, even with a value that is a mark in BIEZACY.
    EXPECT_EQ(FormatRecruitmentOrder("OPIS", "1"), "1");
}

TEST_F(RecruitmentPeriodsWindowTest, PeriodsAddedChangedAndDeletedFromTheSettingsMenu)
{
    // Quotes, an ampersand and angle brackets have a meaning in XML, so getting this text back
    // unchanged shows that it is escaped and read back correctly.
    const wxString hard = L"Nabór \"A\" & <B>";
    // The format is shared by the whole program and is put back at the end. The checks in between
    // are EXPECT ones, which carry on after a failure, so the last line is still reached.
    const wxString format = SessionDateFormat;
    SessionDateFormat = "dd-mm-yyyy";
    wxString shownMark;
    int columns = 0;
    // Starts at -1 because 0 is the expected filtered count, and a callback that never ran must
    // not pass for it.
    long rows = -1, filteredRows = -1;
    ExpectModals(
        [&] { PickMenuCommand(*main, CmdRecruitments); },
        ExpectAnswered<TFNabory>(
            [&](TFNabory& list)
            {
                EXPECT_EQ(list.GetTitle(), L"Lista naborów");
                Tool(list, ListToolAdd);
                rows = list.GetList()->GetItemCount();
                shownMark = list.GetList()->GetCellText(0, list.GetList()->FindColumn("BIEZACY"));
                columns = list.GetList()->GetColumnCount();
                // A filter needs a criterion and a text.
                list.ToggleFilter();
                // The toggle before this had no criterion and raised the box asking for one. Now
                // both are given, and "xyz" matches no period, so the filtered list is empty.
                list.GetCriterion()->SetSelection(2);
                list.GetFilterField()->SetValue("xyz");
                list.ToggleFilter();
                EXPECT_TRUE(list.IsFiltered());
                {
                    // The label of the filtered list is shown whole.
                    wxButton probe(list.GetFilterButton()->GetParent(), wxID_ANY,
                                   list.GetFilterButton()->GetLabel());
                    // The probe has the same parent and label, so its best size is the width the
                    // label needs. It goes away at the end of the block.
                    EXPECT_GE(list.GetFilterButton()->GetSize().x, probe.GetBestSize().x);
                }
                filteredRows = list.GetList()->GetItemCount();
                // Turning the filter off brings the period back, so row 0 exists again for the
                // edit and the deletion.
                list.ToggleFilter();
                EXPECT_EQ(list.GetFilterButton()->GetLabel(), "Filtruj");
                list.GetList()->SelectRow(0);
                Tool(list, ListToolEdit);
                list.GetList()->SelectRow(0);
                Tool(list, ListToolDelete);
                return wxID_CANCEL;
            }),
        ExpectAnswered<TFNabor>(
            [&](TFNabor& editor)
            {
                // The end is set one day before the start and is refused with a box. The same day
                // for both is then accepted, so a period may last a single day: with a start on
                // the 10th, the 9th fails and the 10th passes.
                editor.GetEnd()->SetValue(editor.GetStart()->GetDateTime() - wxDateSpan::Day());
                editor.GetDescription()->SetValue(hard);
                EXPECT_FALSE(editor.Save());
                editor.GetEnd()->SetValue(editor.GetStart()->GetDateTime());
                // Choice 1 is the mark the list shows as "DOMYŚLNY", and the editor must open on
                // it again later.
                editor.GetOrderMark()->SetSelection(1);
                return editor.Save() ? wxID_OK : wxID_CANCEL;
            }),
        BoxStartingWith(L"Data zakończenia naboru musi być"), BoxStartingWith(L"Dane naboru zostały dodane"),
        BoxStartingWith(L"Wybierz kryterium filtrowania"),
        ExpectAnswered<TFNabor>(
            [&](TFNabor& editor)
            {
                // Written day first, stored in the one form of every day.
                EXPECT_EQ(Scalar("SELECT DATA_OD || ' ' || DATA_DO FROM NABOR"),
                          editor.GetStart()->GetDateTime().FormatISODate() + " " +
                              editor.GetEnd()->GetDateTime().FormatISODate());
                EXPECT_EQ(editor.GetDescription()->GetValue(), hard);
                EXPECT_EQ(editor.GetOrderMark()->GetSelection(), 1);
                EXPECT_TRUE(Offered(ActiveRecruitmentChoices, hard)) << "an added period is offered at once";
                editor.GetDescription()->SetValue("Nabór jesienny");
                editor.GetOrderMark()->SetSelection(2);
                return editor.Save() ? wxID_OK : wxID_CANCEL;
            }),
        BoxStartingWith(L"Dane naboru zostały zmienione"),
        wxExpectModal<wxMessageDialog>(wxYES).Describe("the delete question"),
        BoxStartingWith(L"Dane naboru zostały usunięte"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(columns, 5); // "L.p." and the four
    EXPECT_EQ(shownMark, L"DOMYŚLNY");
    EXPECT_EQ(filteredRows, 0);
    // Counted without any condition, so the row itself is gone and not merely marked as deleted.
    EXPECT_EQ(Scalar("SELECT count(*) FROM NABOR"), "0");
    // Asked by the name given in the edit, the last one the period had.
    EXPECT_FALSE(Offered(ActiveRecruitmentChoices, "Nabór jesienny"));
    SessionDateFormat = format;
}
