// Adapter of the second engine library.
#pragma once
#include "core/DllCom.h"

namespace szk
{
class DllComOpc : public DllCom
{
public:
    // The second library's progress call takes no stop text.
    wxString CallProgress() override;
    wxString CallCommand(const wxString& request) override;
    bool IsAvailable() const override;
};
} // namespace szk
