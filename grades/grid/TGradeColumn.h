// The descriptor of one grade column of a grade grid: the subject (plus
// 100000 for a per-subject attendance column), the part of it, the grade
// type of its cells and whether the part counts for promotion.
#pragma once
#include "core/TOwnedPtrArray.h"

class wxXmlNode;

namespace szk
{
class TEngineRecordset;

class TGradeColumn
{
public:
    TGradeColumn() = default;
    TGradeColumn(long subjectId, int partKind, int gradeType, int countsForPromotion, wxXmlNode* subjectRow);

    // Fills the descriptor from the subject table's current row for the part.
    TGradeColumn* InitFromSubject(TEngineRecordset& subjects, int partKind);

    long subjectId = 0;
    int partKind = 0;
    int gradeType = 0;
    int countsForPromotion = 0;
    wxXmlNode* subjectRow = nullptr; // not owned
};

// The descriptors of a grid's grade columns, in column order; owns them.
using TGradeColumnArray = TOwnedPtrArray<TGradeColumn>;
} // namespace szk
