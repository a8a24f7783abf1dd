// The column pages of the definable report: the element each gives, its
// frames and its check boxes (field name, caption, frame), in the order
// they stand on the page and in the element.
#pragma once
#include <span>

namespace szk
{
struct ReportColumnField
{
    const char* field;
    const wchar_t* caption;
    int frame; // index into the page's frames
    bool hidden = false;
};

struct ReportColumnPage
{
    const char* element;
    std::span<const wchar_t* const> frames;
    int frameColumns; // frames side by side in a row
    std::span<const ReportColumnField> fields;
    int fieldColumns = 1; // the fields of a frame side by side in a row
};

// KLIENT, OSOBA, DANE_DOD, GRUPA, FINANSOWE, MARKETINGOWE and PRAKTYKI.
const ReportColumnPage& ClientColumnPage();
const ReportColumnPage& PersonColumnPage();
const ReportColumnPage& AdditionalDataColumnPage();
const ReportColumnPage& GroupColumnPage();
const ReportColumnPage& FinanceColumnPage();
const ReportColumnPage& MarketingColumnPage();
const ReportColumnPage& TrainingColumnPage();
} // namespace szk
