// The program's progress window: a wxProgressDialog that gives the modal
// dialogs it disabled their lock on input back as it hides or goes.
#pragma once
#include "core/ModalInputLock.h"

#include <wx/progdlg.h>

namespace szk
{
class ModalSafeProgressDialog : public wxProgressDialog
{
public:
    ModalSafeProgressDialog(const wxString& title, const wxString& message, int maximum = 100,
                            wxWindow* parent = nullptr, int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    ~ModalSafeProgressDialog() override;

    bool Show(bool show = true) override;
};
} // namespace szk
