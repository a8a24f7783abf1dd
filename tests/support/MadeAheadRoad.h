// A record dialog that the main window makes ahead, hidden, while the
// program idles once the one before has closed: the checks its roads share.
// A road is what the user does to open the dialog (a menu command, a side
// tree item), run while the dialog's answer waits.
#pragma once
#include "tests/support/ModalAnswers.h"
#include "tests/support/WindowState.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/testing.h>
#include <wx/weakref.h>

namespace szk
{
class TMain;
}

namespace szk::test
{
using Road = std::function<void()>;

// The road taken twice: none made before the first, which is made at the
// opening; the second is the one made ahead between, seen at its opening as
// the first was (texts, values, list items, places, sizes, focus, Tab
// walk). answer fills and closes each (ahead: the second). What the first
// showed is returned (focused false: focus and Tab not compared).
template <class Dialog>
SeenAtOpening MadeAheadAsFresh(const Road& road, const std::function<int(Dialog&, bool ahead)>& answer)
{
    SeenAtOpening fresh;
    EXPECT_EQ(nullptr, HiddenWindowOf<Dialog>()) << "none made before the first";
    wxTEST_DIALOG(road(), ExpectAnswered<Dialog>(
                              [&](Dialog& dialog)
                              {
                                  fresh = SeeAtOpening(dialog);
                                  return answer(dialog, false);
                              }));
    IdleAWhile();
    Dialog* ahead = HiddenWindowOf<Dialog>();
    EXPECT_NE(nullptr, ahead) << "none made ahead once the first closed";
    if (!ahead)
        return fresh;
    wxTEST_DIALOG(road(), ExpectAnswered<Dialog>(
                              [&](Dialog& dialog)
                              {
                                  const SeenAtOpening second = SeeAtOpening(dialog);
                                  EXPECT_EQ(ahead, &dialog);
                                  EXPECT_EQ(fresh.state, second.state);
                                  EXPECT_EQ(fresh.focus, second.focus);
                                  EXPECT_EQ(fresh.tab, second.tab);
                                  return answer(dialog, true);
                              }));
    return fresh;
}

// The road once more after an idle moment: answer gets the dialog made
// ahead meanwhile.
template <class Dialog> void InTheOneMadeAhead(const Road& road, const std::function<int(Dialog&)>& answer)
{
    IdleAWhile();
    Dialog* ahead = HiddenWindowOf<Dialog>();
    EXPECT_NE(nullptr, ahead) << "none made ahead";
    wxTEST_DIALOG(road(), ExpectAnswered<Dialog>(
                              [&](Dialog& dialog)
                              {
                                  EXPECT_EQ(ahead, &dialog);
                                  return answer(dialog);
                              }));
}

// The citizenship value added through "Ustawienia/Listy parametrów".
void AddCitizenshipThroughParameterLists(TMain& main, const wxString& value);

// A change made (change) while a dialog waits made ahead: the road then
// shows one made anew that shows it (shows), the one made before going only
// once that dialog has closed (not while the user waits), and the next one
// made ahead shows it too.
template <class Dialog>
void ChangeShowsInTheNext(const Road& road, const std::function<void()>& change,
                          const std::function<bool(Dialog&)>& shows)
{
    IdleAWhile();
    const wxWeakRef<Dialog> before(HiddenWindowOf<Dialog>());
    EXPECT_TRUE(before) << "none made ahead";
    if (!before)
        return;
    EXPECT_FALSE(shows(*before));
    Dialog* const stale = before.get();
    change();
    // An idle moment after the change's own window closed may already have
    // made the waiting one anew; if not, the stale one goes only after the
    // user's dialog closed.
    const bool waitsStale = before && !wxPendingDelete.Member(before.get());
    wxTEST_DIALOG(road(), ExpectAnswered<Dialog>(
                              [&](Dialog& dialog)
                              {
                                  EXPECT_NE(stale, &dialog) << "made before the change";
                                  EXPECT_TRUE(shows(dialog));
                                  if (waitsStale)
                                      EXPECT_TRUE(before && !wxPendingDelete.Member(before.get()))
                                          << "not while the user waits";
                                  return int(wxID_CANCEL);
                              }));
    IdleAWhile();
    EXPECT_FALSE(before);
    Dialog* renewed = HiddenWindowOf<Dialog>();
    EXPECT_NE(nullptr, renewed) << "none made ahead after the change";
    if (renewed)
        EXPECT_TRUE(shows(*renewed));
}

// A citizenship added through the dictionaries' window while a dialog waits
// made ahead shows in the next one (ChangeShowsInTheNext).
template <class Dialog> void CitizenshipAddedShowsInTheNext(TMain& main, const Road& road)
{
    ChangeShowsInTheNext<Dialog>(
        road, [&main] { AddCitizenshipThroughParameterLists(main, "Inna"); },
        [](Dialog& dialog)
        {
            auto* citizenship = dynamic_cast<wxComboBox*>(dialog.GetPersonPanel()->FindField("OBYWATELSTWO"));
            return citizenship && citizenship->FindString("Inna") != wxNOT_FOUND;
        });
}
} // namespace szk::test
