#pragma once

#include "platform/device_context.h"

namespace quelt {

// The surface one print job draws on: a printer, a PDF file, or a test's recording. It is open
// from its creation; the printer object then starts pages on it and finishes or aborts it once.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual DeviceContext& DC() = 0;
    // The printable page in device pixels.
    virtual Size PageSize() const = 0;
    // True when the device makes the copies itself, so that the job prints one document.
    virtual bool MakesCopies() const = 0;
    // Starts the next page; the first call starts the first one. False when the device failed.
    virtual bool StartPage() = 0;
    // Ends the job and hands it to the device. False when that failed.
    virtual bool Finish() = 0;
    // Drops the job: nothing reaches the device.
    virtual void Abort() = 0;
};

}  // namespace quelt
