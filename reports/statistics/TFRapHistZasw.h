// "Historia wydanych zaświadczeń": the certificates issued to learners.
#pragma once
#include "reports/statistics/TFRapHist.h"

namespace szk
{
class TFRapHistZasw : public TFRapHist
{
public:
    explicit TFRapHistZasw(wxWindow* parent);
};
} // namespace szk
