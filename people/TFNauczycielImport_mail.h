// Import of teachers' work e-mail addresses from a spreadsheet (or a text
// file): every row names a teacher by PESEL, or by surname and first name,
// and the address; the engine's outcome of each row is listed.
#pragma once
#include "people/TFNauczycielImport_kadry.h"

namespace szk
{
class TFNauczycielImport_mail : public TFNauczycielImport_kadry
{
public:
    explicit TFNauczycielImport_mail(wxWindow* parent);

protected:
    bool ImportFile() override;
    void ImportLine(const wxString& header, const wxString& line, long groupId) override;
};
} // namespace szk
