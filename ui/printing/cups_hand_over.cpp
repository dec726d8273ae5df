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

bool release(http_t *http, int job) {
    ipp_t *request = ippNewRequest(IPP_OP_RELEASE_JOB);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippDelete(cupsDoRequest(http, request, "/jobs/"));
    return answeredOk();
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
    if (commitment.givenUp() || !sendDocument(http.get(), page, job) || !commitment.commit()) {
        cupsCancelJob2(http.get(), page.queue.c_str(), job, 0);
        return failure(commitment);
    }
    if (!release(http.get(), job)) {
        // Not left held in the queue for nothing.
        cupsCancelJob2(http.get(), page.queue.c_str(), job, 0);
        return PrintOutcome::PrinterFailed;
    }
    return PrintOutcome::Printed;
}

} // namespace zefra::ui
