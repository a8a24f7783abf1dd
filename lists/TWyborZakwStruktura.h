// Modal picker of an accommodation element ("Wybór elementu"), created once
// and reused until exit.
#pragma once
#include "lists/TWyborGrupy.h"

namespace szk
{
class TWyborZakwStruktura : public TWyborGrupy
{
public:
    explicit TWyborZakwStruktura(wxWindow* parent);

    bool SelectItem(long id) { return SelectGroup(id); }
};

// The program's one accommodation picker, created on first use.
TWyborZakwStruktura* AccommodationPickerInstance();
} // namespace szk
