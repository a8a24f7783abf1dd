// A company client's record dialog opened from its list page through the one
// made ahead for that page (WindowAhead): the next is wanted once it closed.
#pragma once
#include "controls/WindowHelpers.h"
#include "forms/WindowAhead.h"

#include <memory>

namespace szk
{
// Shows the dialog for the company kind (id 0: a new record, else read by
// load; readOnly: a view); true when it was saved.
template <class Dialog>
bool OpenCompanyRecordAhead(WindowAhead& ahead, wxWindow* parent, int companyKind, long id, bool readOnly,
                            bool (Dialog::*load)(long))
{
    std::unique_ptr<Dialog> dialog(ahead.Take<Dialog>(parent));
    if (readOnly)
        MakeWindowReadOnly(dialog.get());
    dialog->SetCompanyKind(companyKind);
    const bool saved = (id == 0 || (dialog.get()->*load)(id)) && dialog->ShowModal() == wxID_OK;
    dialog.reset();
    if (parent)
        ahead.Want(parent);
    return saved;
}
} // namespace szk
