#include "enrolment/NewPupilOpeners.h"

#include "controls/WindowHelpers.h"
#include "core/EngineExecute.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/WebEnrolmentImportHook.h"
#include "enrolment/PupilRecordOpeners.h"
#include "enrolment/RecordMadeUnder.h"
#include "enrolment/TFUczenNowy.h"
#include "enrolment/TFUczenNowyCos.h"
#include <wx/app.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The name of the window made ahead: no learner window is open while it
// waits hidden.
constexpr const char* kAheadName = "kartoteka_sluchacza_przygotowana";

// The adult-learner window of "Nowy" is made ahead, untouched and hidden,
// once the one before has closed and the program idles: the next "Nowy"
// only fills its document list and shows it.
struct Ahead
{
    wxWeakRef<TFUczenNowyCos> frame;
    RecordMadeUnder made;
    // A window of "Nowy" closed since the last was handed out.
    bool wanted = false;
    // One made under other values, destroyed once the program idles.
    wxWeakRef<TFUczenNowyCos> stale;
    // The window whose idle time makes and renews it.
    wxWeakRef<wxWindow> watched;
};

Ahead& LearnerAhead()
{
    static Ahead ahead;
    return ahead;
}

TFUczenNowyCos* TakeLearnerWindow(wxWindow* parent)
{
    Ahead& ahead = LearnerAhead();
    TFUczenNowyCos* ready = ahead.frame.get();
    ahead.frame = nullptr;
    ahead.wanted = false;
    if (ready && !ready->IsShown() && !ready->IsBeingDeleted() && ready->GetParent() == parent &&
        ahead.made == RecordMadeUnder::Now())
    {
        ready->SetName(NewLearnerWindowName);
        ready->Centre(wxBOTH);
        return ready;
    }
    if (ready)
    {
        if (ahead.stale)
            ahead.stale->Destroy();
        ahead.stale = ready;
    }
    return new TFUczenNowyCos(parent);
}

// Once the window opened has closed, while the program idles and no modal
// dialog runs: the stale window goes (not while the user waits for the one
// opened), and the one wanted is made (anew when what it read has changed).
void KeepLearnerWindowAhead(wxIdleEvent& event)
{
    event.Skip();
    Ahead& ahead = LearnerAhead();
    if (!ahead.wanted || AnyModalDialogRunning())
        return;
    if (TFUczenNowyCos* stale = ahead.stale.get())
    {
        ahead.stale = nullptr;
        stale->Destroy();
    }
    wxWindow* parent = ahead.watched.get();
    if (!parent || !parent->IsShown() || wxPendingDelete.Member(parent))
        return;
    if (TFUczenNowyCos* ready = ahead.frame.get())
    {
        if (ready->GetParent() == parent && ahead.made == RecordMadeUnder::Now())
            return;
        ahead.frame = nullptr;
        ready->Destroy();
    }
    auto* frame = new TFUczenNowyCos(parent);
    frame->SetName(kAheadName);
    ahead.frame = frame;
    ahead.made = RecordMadeUnder::Now();
}

void WantLearnerWindowAhead(wxWindow* parent)
{
    Ahead& ahead = LearnerAhead();
    ahead.wanted = true;
    if (ahead.watched.get() == parent)
        return;
    if (wxWindow* before = ahead.watched.get())
        before->Unbind(wxEVT_IDLE, &KeepLearnerWindowAhead);
    ahead.watched = parent;
    parent->Bind(wxEVT_IDLE, &KeepLearnerWindowAhead);
}
} // namespace SZK_LOCAL
} // namespace

NewPupilWindow ChooseNewPupilWindow()
{
    if (!ReadBoolField(SystemOptions, "NowyUczenUproszczone"))
        return NewPupilWindow::RecordDialog;
    // The adult-learner window belongs to schools that work with the second
    // engine library; without it the simplified form serves.
    if (IsSecondEngineLoaded())
        return NewPupilWindow::AdultLearnerWindow;
    return NewPupilWindow::SimplifiedForm;
}

long OpenNewPupilForm(wxWindow* parent)
{
    TFUczenNowy form(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE);
    if (form.ShowModal() != wxID_OK)
        return 0;
    return form.GetClientId();
}

TFUczenNowyCos* OpenAdultLearnerWindow(wxWindow* parent)
{
    if (TFUczenNowyCos::FocusOpenInstance())
        return nullptr;
    TFUczenNowyCos* frame = SZK_LOCAL::TakeLearnerWindow(parent);
    if (!frame->PrepareDocumentList())
    {
        frame->Destroy();
        if (parent)
            SZK_LOCAL::WantLearnerWindowAhead(parent);
        return nullptr;
    }
    frame->Show();
    if (parent)
        frame->SetClosedHandler([parent] { SZK_LOCAL::WantLearnerWindowAhead(parent); });
    return frame;
}

bool OpenAdultLearnerForWebEnrolment(wxWindow* parent, const WebEnrolmentImport& import)
{
    if (TFUczenNowyCos::FocusOpenInstance())
        return false;
    wxBusyCursor busy;
    auto* frame =
        new TFUczenNowyCos(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    if (!frame->PrepareDocumentList())
    {
        frame->Destroy();
        return false;
    }
    // The details fill what they name; a field the window lacks is left.
    if (import.details)
    {
        frame->LoadFromAnswer(*import.details);
        // The marketing answers given on the web site, when it sent any.
        if (const wxXmlNode* forms = import.details->FindNode("FORMY_REKLAMY"))
            frame->SetMarketingForms(*forms);
        if (const wxXmlNode* files = import.details->FindNode("FILES"))
            frame->ShowWebFiles(*files, import.details->GetField("NAZWISKO") + "_" +
                                            import.details->GetField("IMIE"));
    }
    frame->AttachWebEnrolment(import);
    return true;
}

void OpenNewPupil(MainWindowHost& host)
{
    long clientId = 0;
    switch (ChooseNewPupilWindow())
    {
    case NewPupilWindow::RecordDialog:
        clientId = OpenNewPupilRecord(host.GetHostWindow());
        break;
    case NewPupilWindow::SimplifiedForm:
        clientId = OpenNewPupilForm(host.GetHostWindow());
        break;
    case NewPupilWindow::AdultLearnerWindow:
        // The frame stays beside the main window; nothing waits for it.
        OpenAdultLearnerWindow(host.GetHostWindow());
        return;
    }
    if (clientId > 0)
        host.ShowRecordPage(RecordPage::Pupil, clientId);
}
} // namespace szk
