// The subject-list editor on a grade sheet's own subject table: subjects
// are added, changed and removed in the table only; the sheet saves them.
#pragma once
#include "grades/subjectlists/TFPrzedmiotLista.h"

namespace szk
{
class TFPrzedmiotLista_EdycjaListyOcen : public TFPrzedmiotLista
{
public:
    using TFPrzedmiotLista::TFPrzedmiotLista;

    void Add() override;
    void Edit() override;
    void Delete() override;
};
} // namespace szk
