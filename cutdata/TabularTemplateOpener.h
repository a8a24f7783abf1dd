// What opens a tabular template editor: told after each save so that it
// shows the template (a new one selected).
#pragma once

namespace szk
{
class TabularTemplateOpener
{
public:
    virtual ~TabularTemplateOpener() = default;
    virtual void TemplateSaved(long id, bool isNew) = 0;
};
} // namespace szk
