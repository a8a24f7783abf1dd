// The ordered list of group attribute definitions: added, changed, deleted
// and moved up or down, each move stored at once.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TFParamListaDef : public ILista
{
public:
    explicit TFParamListaDef(wxWindow* parent);

    // Configures and fills the list; false when its command failed.
    bool LoadList();

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;
    void MoveUp(long selectedId, long aboveId) override;
    void MoveDown(long selectedId, long belowId) override;
};

// Opens the list over the parent (shown also when its load failed).
void ShowGroupAttributeDefinitions(wxWindow* parent);
} // namespace szk
