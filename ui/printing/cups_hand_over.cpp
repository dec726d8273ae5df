// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printing/cups_hand_over.h"

#include <cups/cups.h>

#include <unistd.h>

#include <array>
#include <memory>

namespace zefra::ui {

namespace {

struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

struct Options {
    int count = 0;
    cups_option_t *list = nullptr;
    Options() = default;
    Options(const Options &) = delete;
    Options &operator=(const Options &) = delete;
    ~Options() { cupsFreeOptions(count, list); }
    void add(const std::string &name, const std::string &value) {
        count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
    }
};

PrintOutcome failure(const PrintCommitment &commitment) {
    return commitment.givenUp() ? PrintOutcome::Abandoned : PrintOutcome::PrinterFailed;
}

bool answeredOk() {
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

bool sendDocument(http_t *http, const CupsPage &page, int job) {
    if (cupsStartDocument(http, page.queue.c_str(), job, page.title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        return false;
    }
    std::array<char, 65536> chunk{};
    off_t offset = 0;
    bool sent = true;
    for (;;) {
        const ssize_t got = pread(page.pdfFd, chunk.data(), chunk.size(), offset);
        if (got <= 0) {
            sent = got == 0;
            break;
        }
        offset += got;
        if (cupsWriteRequestData(http, chunk.data(), size_t(got)) != HTTP_STATUS_CONTINUE) {
            sent = false;
            break;
        }
    }
    // Finishing also reads the server's answer, which a failed send needs
    // before the connection can carry the cancel.
    cupsFinishDocument(http, page.queue.c_str());
    return sent && answeredOk();
}

ipp_t *jobRequest(ipp_op_t operation, int job) {
    ipp_t *request = ippNewRequest(operation);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

bool release(http_t *http, int job) {
    ippDelete(cupsDoRequest(http, jobRequest(IPP_OP_RELEASE_JOB, job), "/jobs/"));
    return answeredOk();
}

struct JobState {
    ipp_jstate_t state = IPP_JSTATE_ABORTED;
    int documents = 0;
};

// The job as the server itself tells it, asked anew: an answer to an earlier
// request was seen to say OK from a server already killed. Aborted when the
// server does not answer.
JobState askJobState(http_t *http, int job) {
    ipp_t *request = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, job);
    static const char *const kWanted[] = {"job-state", "number-of-documents"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                  kWanted);
    ipp_t *response = cupsDoRequest(http, request, "/jobs/");
    JobState told;
    if (response != nullptr && answeredOk()) {
        if (ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            told.state = static_cast<ipp_jstate_t>(ippGetInteger(state, 0));
        }
        if (ipp_attribute_t *count =
                ippFindAttribute(response, "number-of-documents", IPP_TAG_INTEGER)) {
            told.documents = ippGetInteger(count, 0);
        }
    }
    ippDelete(response);
    return told;
}

// Held with the page: nothing of it prints until it is released.
bool holdsThePage(http_t *http, int job) {
    const JobState told = askJobState(http, job);
    return told.state == IPP_JSTATE_HELD && told.documents > 0;
}

// Released: the server has it queued, printing or printed.
bool willPrint(http_t *http, int job) {
    const ipp_jstate_t state = askJobState(http, job).state;
    return state == IPP_JSTATE_PENDING || state == IPP_JSTATE_PROCESSING ||
           state == IPP_JSTATE_STOPPED || state == IPP_JSTATE_COMPLETED;
}

} // namespace

PrintOutcome handOverToCups(const CupsPage &page, PrintCommitment &commitment) {
    const Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                       cupsEncryption(), 1, 30000, nullptr));
    if (!http) {
        return failure(commitment);
    }
    Options options;
    for (const auto &[name, value] : page.options) {
        options.add(name, value);
    }
    options.add("job-hold-until", "indefinite");
    const int job = cupsCreateJob(http.get(), page.queue.c_str(), page.title.c_str(), options.count,
                                  options.list);
    if (job == 0) {
        return failure(commitment);
    }
    if (commitment.givenUp() || !sendDocument(http.get(), page, job) ||
        !holdsThePage(http.get(), job) || !commitment.commit()) {
        cupsCancelJob2(http.get(), page.queue.c_str(), job, 0);
        return failure(commitment);
    }
    if (!release(http.get(), job) || !willPrint(http.get(), job)) {
        // Not left held in the queue for nothing.
        cupsCancelJob2(http.get(), page.queue.c_str(), job, 0);
        return PrintOutcome::PrinterFailed;
    }
    return PrintOutcome::Printed;
}

} // namespace zefra::ui
