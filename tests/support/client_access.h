#pragma once

// The MDI client's state that the program holds only in passing, for the tests that start from
// it: a summary and statuses that are no longer the current result, a client without a summary.

#include "app/mdi_client.h"

namespace quelt {

struct ClientAccess {
    static bool& MatchDone(queltMDIClient& client) { return client.matchDone; }
    static queltTextWindow*& SummaryText(queltMDIClient& client) { return client.SummaryText; }
    static const MatchResult& LastResult(queltMDIClient& client) { return client.LastResult; }
    static void Match(queltMDIClient& client) { client.CmMatch(); }
    static FileSelectionData& FileData(queltMDIClient& client) { return client.FileData; }
    static const MatchLayout& Layout(queltMDIClient& client) { return client.Layout; }
    static void StepDifference(queltMDIClient& client, bool forward) {
        client.CmStepDifference(forward);
    }
    static bool OpenFileWindow(queltMDIClient& client, int which) {
        return client.OpenFileWindow(which);
    }
};

}  // namespace quelt
