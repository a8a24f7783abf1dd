// A web enrolment imported into a new learner: the web folder's list hands
// the enrolment found on the web site to the adult-learner window, which
// the enrolment folder builds and sets here.
#pragma once
#include "core/LateBound.h"

#include <functional>
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;

struct WebEnrolmentImport
{
    long webId = 0;
    int site = 2; // SRW_ADRES
    // The enrolment's DANE answer (the learner's panels load it by field name).
    TEngineQuery* details = nullptr;
    // The candidate's answers about the marketing forms (FORMY_REKLAMY, rows
    // of ID_PARAMETR), ticked in the survey asked at the save; none: null.
    // Owned by the list, which stays open while the window is.
    TEngineRecordset* marketing = nullptr;
    // Kept with the learner (ZAPIS_WWW).
    wxString surname, firstName, email, phone1, phone2, course, city;
    // After the learner was saved and the site told.
    std::function<void()> saved;
    // Whenever the window closes: wxID_OK after a save, else wxID_CANCEL.
    std::function<void(int endCode)> closed;
};

// True when a window was opened for the enrolment.
using WebEnrolmentImporter = LateBound<bool(wxWindow* parent, const WebEnrolmentImport& import)>;
WebEnrolmentImporter& WebEnrolmentImportHook();
} // namespace szk
