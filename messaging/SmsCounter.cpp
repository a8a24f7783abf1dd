/*
 * Trims an SMS text field to the length MeasureSms allows and shows the limit, cost and remaining
 * length in three labels.
 */
#include "messaging/SmsCounter.h"

#include "engine/include/SmsLength.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
void UpdateSmsCounter(wxTextCtrl* field, const SmsCounterLabels& labels)
{
    const std::wstring text = field->GetValue().ToStdWstring();
    const long caret = field->GetInsertionPoint();
    const wire::SmsMeasure measure = wire::MeasureSms(text, text.size());
    if (measure.keep < text.size())
    {
        // ChangeValue sends no text event, so trimming does not set off the field's handler again.
        // With 8 characters, keep 5 and caret 7, the caret moves to 5.
        field->ChangeValue(wxString(text.substr(0, measure.keep)));
        field->SetInsertionPoint(std::min<long>(caret, static_cast<long>(measure.keep)));
    }
    labels.most->SetLabel(wxString::Format(_(L"Maks. ilość znaków: %d"), static_cast<int>(measure.most)));
    labels.cost->SetLabel(wxString::Format(_(L"Koszt: %d"), measure.cost));
    labels.count->SetLabel(
        wxString::Format(_(L"Ilość znaków: %d"), static_cast<int>(field->GetValue().ToStdWstring().size())));
}
} // namespace szk
