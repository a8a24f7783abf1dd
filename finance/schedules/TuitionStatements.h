// The tuition statements of the school and of the group branches: the range
// of the report is asked for, the engine's page shown in the current page.
#pragma once

namespace szk
{
class MainWindowHost;

enum class TuitionStatement
{
    Tuition,   // "Czesne"
    ForPeriod, // "Czesne za okres"
    Payments,  // "Wpłaty czesnego"
    Plan       // "Plan wpłat czesnego"
};

// Of the school when groupId is 0, otherwise of the group's tree.
void ShowTuitionStatement(MainWindowHost& host, TuitionStatement which, long groupId);
} // namespace szk
