// The certificate viewer: a learner's certificate of one kind, shown as the
// printout viewer shows a printout. The certificate gets its number from the
// engine only when it is printed: after the print dialog's OK, never for a
// cancelled print or one without a printer. A print that fails once the
// number is given is told with the number; the viewer then prints the same
// numbered certificate again, never numbering it twice.
#pragma once
#include "shell/TFPrint.h"

namespace szk
{
class TFPrintZasw : public TFPrint
{
public:
    // The side-tree items "Wydanie" of the three kinds.
    static bool IsCertificateCommand(long commandId);
    // Prepares the certificate of the learner and shows it.
    static void ShowCertificate(wxWindow* parent, long commandId, long clientId);

    explicit TFPrintZasw(wxWindow* parent);

    // Keeps the ids, warns and puts the certificate's page into the viewer;
    // false when it is not to be shown.
    bool PrepareCertificate(long commandId, long clientId);
    // Numbers the certificate in the engine and puts the number in place of
    // every "#NUMER#" of the text; false (text unchanged) when refused.
    bool Approve(wxString& text);

    bool Print() override;
    bool PrintDirect() override;

    long GetClientId() const { return clientId; }
    // The number the engine gave; empty until then.
    const wxString& GetNumber() const { return number; }

private:
    void ShowStudentAlert();
    void TellNotPrinted(bool again);

    long commandId = 0;
    long clientId = 0;
    bool approvalFailed = false;
    // The numbered text went to the printer in the running print.
    bool started = false;
    wxString number;
};
} // namespace szk
