// A group "name" added through its data dialog with two pupils, Adamska Ola
// and Zieliński Jan, added through the new-pupil form, and the group's
// period of today; its subjects and subject list as their windows save them.
#pragma once
#include "tests/support/MainWindowOnRealEngine.h"

#include <vector>
#include <wx/string.h>

namespace szk::test
{
class GroupOfTwoPupils : public MainWindowOnRealEngine
{
protected:
    void SetUpGroup(const wxString& name);

    // A subject of the subject tree below `parent` (0: at the top) as the
    // tree's "Dodaj" stores it; 0 when refused (a failure is added).
    static long NewSubject(const wxString& name, long parent = 0);
    // The group's subject list of the period as its dialog saves it: each
    // subject with the same attributes.
    void SaveSubjectList(const std::vector<long>& ids, const wxString& attributes);

    long AddPupil(const wxString& surname, const wxString& name);

    long group = 0, first = 0, second = 0, period = 0;
    std::vector<long> subjects;
};
} // namespace szk::test
