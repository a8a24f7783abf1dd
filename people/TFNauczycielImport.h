// Import of teachers' personal data from a file: every teacher of the file
// serves the chosen group from the default day.
#pragma once
#include "people/TFOsobaImport.h"

namespace szk
{
class TFNauczycielImport : public TFOsobaImport
{
public:
    explicit TFNauczycielImport(wxWindow* parent);
};
} // namespace szk
