// "Historia zmian": admissions and status changes of learners' records.
#pragma once
#include "reports/statistics/TFRapHist.h"

namespace szk
{
class TFRapHistZmian : public TFRapHist
{
public:
    explicit TFRapHistZmian(wxWindow* parent);
};
} // namespace szk
