#include "enrolment/NewPupilOpeners.h"

#include "core/EngineExecute.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/WebEnrolmentImportHook.h"
#include "enrolment/PupilRecordOpeners.h"
#include "enrolment/TFUczenNowy.h"
#include "enrolment/TFUczenNowyCos.h"
#include "forms/WindowAhead.h"
#include <wx/utils.h>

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
WindowAhead& LearnerAhead()
{
    static WindowAhead ahead(
        [](wxWindow* parent)
        {
            auto* frame = new TFUczenNowyCos(parent);
            frame->SetName(kAheadName);
            return frame;
        });
    return ahead;
}

TFUczenNowyCos* TakeLearnerWindow(wxWindow* parent)
{
    auto* frame = LearnerAhead().Take<TFUczenNowyCos>(parent);
    frame->SetName(NewLearnerWindowName);
    return frame;
}

void WantLearnerWindowAhead(wxWindow* parent)
{
    LearnerAhead().Want(parent);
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

void MakeNewLearnerWindowAhead(wxWindow* parent)
{
    if (parent && ChooseNewPupilWindow() == NewPupilWindow::AdultLearnerWindow)
        SZK_LOCAL::WantLearnerWindowAhead(parent);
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
