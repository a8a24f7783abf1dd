// The operators told quickly about new records of one kind in one city:
// added from the active operators (each once) and removed.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TWWW_PowiadomieniaKonf_Miasto : public ILista
{
public:
    TWWW_PowiadomieniaKonf_Miasto(wxWindow* parent, int kind);

    // Keeps the city and reads its operators; false when that failed.
    bool SetBranch(long cityId);
    // True when the operator is already told about the city.
    bool IsOperatorListed(long operatorId) const;

    void Add() override;
    void Delete() override;

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void OnActivate() override {}

private:
    int kind;
    long cityId = 0;
};
} // namespace szk
