// A learner's additional data from the side tree: the record page, its
// editor and its history.
#pragma once

namespace szk
{
class MainWindowHost;

// The record page of the client's additional data, or a note that it has none.
void ShowAdditionalData(MainWindowHost& host, long clientId);
// The editor; after a save the record page is shown again.
void EditAdditionalData(MainWindowHost& host, long clientId);
void ShowAdditionalDataHistory(MainWindowHost& host, long clientId);
} // namespace szk
