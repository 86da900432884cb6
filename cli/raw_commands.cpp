// raw: one exchange procedure with a request given in hexadecimal.
#include <algorithm>
#include <map>

#include "cli_error.h"
#include "commands.h"
#include "hex_bytes.h"
#include "keypad_protocol.h"

namespace varnelctl {

namespace {

// Query kinds print reply data, Command and Send only report success, and BootCommand prints the
// number it gets back.
enum class RawKind { Query, Command, Send, BootQuery, BootCommand };

const std::map<std::string, RawKind> kRawKinds = {
    {"query", RawKind::Query},
    {"command", RawKind::Command},
    {"send", RawKind::Send},
    {"boot-query", RawKind::BootQuery},
    {"boot-command", RawKind::BootCommand},
};

// A query returns as many data bytes as request byte 1 asks for, from reply byte 2 on.
constexpr size_t kMaxQueryData = varnel::kRequestSize - 2;

int PrintQueryData(CliContext& context, const uint8_t* request, const uint8_t* reply) {
    // The count comes from request byte 1 and is capped at kMaxQueryData, so a byte 1 of 0xFF
    // still reads only inside the reply buffer.
    const size_t count = std::min<size_t>(request[1], kMaxQueryData);
    std::string text = FormatHexSpaced(reply, count);
    if (count == 0) text = "(no data bytes asked for: byte 1 of the request is the count)";
    context.Print(text, JsonObject().Add("data", FormatHexCompact(reply, count)));
    return kExitSuccess;
}

}  // namespace

int RunRaw(CliContext& context, const Arguments& args) {
    // The first argument picks the kind; all remaining arguments are the request bytes in
    // hexadecimal.
    if (args.empty() || !kRawKinds.count(args[0])) {
        throw UsageError("raw needs one of query, command, send, boot-query, boot-command");
    }
    const RawKind kind = kRawKinds.at(args[0]);
    std::string error;
    const auto bytes = ParseHexBytes(Arguments(args.begin() + 1, args.end()), &error);
    // ParseHexBytes returns nothing on failure and leaves its message in error.
    if (!bytes) throw UsageError(error);
    if (bytes->empty()) throw UsageError("raw " + args[0] + " needs the request bytes");
    if (bytes->size() > varnel::kRequestSize) throw UsageError("a request holds at most 64 bytes");

    // A shorter request is padded with zeros, so "01 02" sends 01 and 02 followed by zeros up to
    // kRequestSize.
    uint8_t request[varnel::kRequestSize] = {};
    std::copy(bytes->begin(), bytes->end(), request);
    uint8_t reply[varnel::kRequestSize] = {};
    const bool boot = kind == RawKind::BootQuery || kind == RawKind::BootCommand;
    // Boot kinds need the boot loader and the others the application; both checks come after
    // parsing, so a malformed request fails before the device is checked.
    boot ? context.RequireBootLoader() : context.RequireApplication();

    CLumoApi* api = context.api;
    switch (kind) {
        case RawKind::Query:
        case RawKind::BootQuery: {
            const bool sent = boot ? api->BootQuery(request, reply) : api->Query(request, reply);
            if (!sent) throw DeviceError("The request could not be sent to the keypad.");
            return PrintQueryData(context, request, reply);
        }
        case RawKind::Command:
        case RawKind::Send: {
            // A failed Command may be a refusal or no answer, while a failed Send can only be no
            // answer, hence the two messages.
            const bool ok = kind == RawKind::Command ? api->Command(request) : api->Send(request);
            if (!ok) {
                throw DeviceError(kind == RawKind::Command
                                      ? "The keypad refused the command or did not answer."
                                      : "The keypad did not answer.");
            }
            context.Print("ok", JsonObject().Add("ok", true));
            return kExitSuccess;
        }
        case RawKind::BootCommand: {
            const int result = api->BootCommand(request);
            context.Print("result " + std::to_string(result), JsonObject().Add("result", result));
            // The result is printed either way; zero makes the exit a device error, and any other
            // value means success.
            return result != 0 ? kExitSuccess : kExitDeviceError;
        }
    }
    // Reached only if kind holds a value outside the enum.
    return kExitUsage;
}

}  // namespace varnelctl
