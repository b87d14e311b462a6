// Checks one scenario of the whole-program VM test against what the guest brought back.
//   quellix_scenario_check SCENARIO.scn RESULTS
// RESULTS holds the guest's record of the scenario (guest.sh): trace, steps, exit, stderr, faults,
// windows.<step> and data/ (the data folder after the program ended).
//
// A scenario is one step or one expectation per line; '#' starts a comment. Steps are numbered
// from 1 as the guest numbers them. Action steps (start, click, click-box, event, unplug, plug,
// vanish, ack, link, sigterm) begin a segment of the trace that lasts until the next action step;
// an expectation speaks of the segment it stands in:
//   expect sent none | expect sent CC[.PP][@KIND]...
//                          the command reports (id 9) sent in the segment, in order: command code,
//                          parameter and connection kind; retries are listed as often as sent
//   expect byte CC[.PP] OFFSET HEX     byte OFFSET of the last such command sent in the segment
//   expect get KIND ID                 a feature report ID read from KIND in the segment
//   expect failed KIND set|get|read    a set, get or read on KIND that failed in the segment
//   expect file NAME LINE              data/config/NAME (UTF-16LE) holds LINE (leading tabs aside)
//   expect exit STATUS within MS       the program ended with STATUS at most MS after the last
//                                      action step (the SIGTERM, the last unplug)
//   expect windows WxH...              the visible windows at the last `windows` step
//   expect stderr TEXT                 a line of stderr holds TEXT; any other line is a fault
// Every scenario is also held to the protocol: each command report has its checksum and the next
// sequence number (from 1), is 32 bytes long (lighting 33), and is followed by its acknowledge read
// on the same kind before the next report is sent (unless the send itself failed); a command not acknowledged is sent
// again as it was, four times in all; one acknowledged is not sent again at once. Without `expect exit` the program
// must end with status 0 when the guest stops it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TraceLine
{
    long ms = 0;
    std::string kind;
    std::string direction; // set, get, read
    bool failed = false;
    size_t length = 0;
    std::vector<uint8_t> bytes; // a failed get: the report id asked for
    std::string text;
};

struct Step
{
    int index = 0;
    std::string verb;
    std::string text;
    long ms = -1; // when the guest began it
};

struct Expectation
{
    int line = 0;
    int afterStep = 0; // the last step before it
    std::vector<std::string> words;
    std::string text;
};

const std::set<std::string> kActions = {"start", "click",  "click-box", "event", "unplug",
                                        "plug",  "vanish", "ack",       "link",  "sigterm"};

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

// The text of `line` after its first `n` words.
std::string RestAfter(const std::string& line, size_t n)
{
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = pos == std::string::npos ? pos : line.find_first_of(" \t", pos);
        if (pos == std::string::npos) {
            return "";
        }
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? "" : line.substr(pos);
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::optional<unsigned> Hex(const std::string& word)
{
    try {
        size_t end = 0;
        const unsigned long v = std::stoul(word, &end, 16);
        if (end != word.size() || v > 0xFFFF) {
            return std::nullopt;
        }
        return static_cast<unsigned>(v);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<TraceLine> ParseTraceLine(const std::string& text)
{
    std::vector<std::string> w = Words(text);
    if (w.size() < 4) {
        return std::nullopt;
    }
    TraceLine t;
    t.text = text;
    try {
        t.ms = std::stol(w[0]);
        t.kind = w[1];
        t.direction = w[2];
        size_t i = 3;
        if (w[3] == "failed") {
            t.failed = true;
            i = 4;
        }
        if (i >= w.size()) {
            return std::nullopt;
        }
        t.length = std::stoul(w[i++]);
        if (t.failed) {
            // The error that follows is only shown.
            if (t.direction == "get" && i < w.size()) {
                t.bytes.push_back(static_cast<uint8_t>(Hex(w[i]).value_or(0)));
            }
        } else {
            for (; i < w.size(); ++i) {
                auto b = Hex(w[i]);
                if (!b || *b > 0xFF) {
                    return std::nullopt;
                }
                t.bytes.push_back(static_cast<uint8_t>(*b));
            }
            if (t.bytes.size() != t.length) {
                return std::nullopt; // a line cut short
            }
        }
    } catch (...) {
        return std::nullopt;
    }
    return t;
}

bool IsCommandSet(const TraceLine& t)
{
    return t.direction == "set" && !t.failed && t.bytes.size() >= 5 && t.bytes[0] == 9;
}

bool IsCommandGet(const TraceLine& t)
{
    return t.direction == "get" && !t.bytes.empty() && t.bytes[0] == 9;
}

std::string Hex2(unsigned v)
{
    char s[8];
    std::snprintf(s, sizeof s, "%02x", v & 0xFF);
    return s;
}

// The identity of a command for retries: everything but the sequence number and the checksum.
std::vector<uint8_t> CommandBody(const TraceLine& t)
{
    std::vector<uint8_t> body = t.bytes;
    body[2] = 0;
    body[4] = 0;
    return body;
}

std::string Utf16ToUtf8(const std::string& bytes, bool& bom)
{
    bom = bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE;
    std::string out;
    for (size_t i = bom ? 2 : 0; i + 1 < bytes.size(); i += 2) {
        const unsigned u = static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

class Checker
{
public:
    Checker(fs::path scenario, fs::path results) : m_scenario(std::move(scenario)), m_results(std::move(results))
    {
        m_name = m_scenario.stem().string();
    }

    bool Run()
    {
        if (!LoadScenario()) {
            return Report();
        }
        const bool loaded = LoadResults();
        CheckFaults(); // what went wrong in the guest explains steps not run
        if (!loaded) {
            return Report();
        }
        CheckProtocol();
        for (const Expectation& e : m_expectations) {
            CheckExpectation(e);
        }
        CheckStderr();
        if (!m_exitExpected) {
            CheckExit(0, std::nullopt, nullptr);
        }
        return Report();
    }

private:
    void Fail(const std::string& what, const Expectation* e = nullptr)
    {
        std::string where = m_name;
        if (e) {
            where += " line " + std::to_string(e->line) + " `" + e->text + "`";
        }
        m_failures.push_back(where + ": " + what);
    }

    bool Report() const
    {
        for (const std::string& f : m_failures) {
            std::cerr << "FAIL " << f << "\n";
        }
        if (m_failures.empty()) {
            std::cout << "ok   " << m_name << " (" << m_expectations.size() << " expectations, " << m_trace.size()
                      << " reports)\n";
        }
        return m_failures.empty();
    }

    bool LoadScenario()
    {
        std::ifstream in(m_scenario);
        if (!in) {
            Fail("cannot read " + m_scenario.string());
            return false;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::vector<std::string> w = Words(line);
            if (w.empty() || w[0][0] == '#') {
                continue;
            }
            if (w[0] == "expect") {
                Expectation e;
                e.line = number;
                e.afterStep = static_cast<int>(m_steps.size());
                e.words = w;
                e.text = RestAfter(line, 0);
                m_expectations.push_back(e);
                continue;
            }
            Step s;
            s.index = static_cast<int>(m_steps.size()) + 1;
            s.verb = w[0];
            s.text = line;
            m_steps.push_back(s);
        }
        return true;
    }

    bool LoadResults()
    {
        if (!fs::is_directory(m_results)) {
            Fail("no results at " + m_results.string() + " (the guest did not run the scenario)");
            return false;
        }
        for (const std::string& line : Lines(ReadAll(m_results / "steps"))) {
            std::vector<std::string> w = Words(line);
            if (w.size() >= 2) {
                const int index = std::stoi(w[1]);
                if (index >= 1 && index <= static_cast<int>(m_steps.size())) {
                    m_steps[index - 1].ms = std::stol(w[0]);
                }
            }
        }
        for (const Step& s : m_steps) {
            if (s.ms < 0) {
                Fail("step " + std::to_string(s.index) + " (" + s.text + ") was not run");
            }
        }
        for (const std::string& line : Lines(ReadAll(m_results / "trace"))) {
            if (auto t = ParseTraceLine(line)) {
                m_trace.push_back(*t);
            } else {
                Fail("trace line not understood: " + line);
            }
        }
        std::vector<std::string> exit = Words(ReadAll(m_results / "exit"));
        if (exit.size() >= 2) {
            m_exitMs = std::stol(exit[0]);
            m_exitStatus = std::stoi(exit[1]);
        }
        return m_failures.empty();
    }

    void CheckFaults()
    {
        for (const std::string& line : Lines(ReadAll(m_results / "faults"))) {
            Fail("in the guest: " + line);
        }
    }

    void CheckProtocol()
    {
        int expectedSequence = 1;
        std::optional<std::vector<uint8_t>> pending;      // a command not acknowledged, to be sent again
        std::optional<std::vector<uint8_t>> acknowledged; // the mouse holds it: not to be sent again
        int tries = 0;
        for (size_t i = 0; i < m_trace.size(); ++i) {
            const TraceLine& t = m_trace[i];
            if (!IsCommandSet(t)) {
                continue;
            }
            const uint8_t command = t.bytes[1];
            const size_t wanted = command == 0x06 ? 33 : 32;
            if (t.bytes.size() != wanted || (wanted == 33 && t.bytes[32] != 0)) {
                Fail("wrong length " + std::to_string(t.bytes.size()) + ": " + t.text);
                continue;
            }
            unsigned sum = 0;
            for (size_t b = 0; b < 32; ++b) {
                sum += b == 4 ? 0 : t.bytes[b];
            }
            if ((sum & 0xFF) != t.bytes[4]) {
                Fail("checksum " + Hex2(t.bytes[4]) + ", the bytes sum to " + Hex2(sum) + ": " + t.text);
            }
            if (t.bytes[2] != (expectedSequence & 0xFF)) {
                Fail("sequence " + Hex2(t.bytes[2]) + ", expected " + Hex2(expectedSequence) + ": " + t.text);
            }
            expectedSequence = t.bytes[2] + 1;

            const std::vector<uint8_t> body = CommandBody(t);
            if (pending && body != *pending) {
                Fail("a command not acknowledged after " + std::to_string(tries) +
                     " tries was not sent again; next came: " + t.text);
            }
            if (acknowledged && body == *acknowledged) {
                Fail("an acknowledged command was sent again: " + t.text);
            }
            tries = pending && body == *pending ? tries + 1 : 1;

            // Its acknowledge: the next get of report 9 on the kind, before any other command; a
            // send that failed has none.
            const TraceLine* ack = nullptr;
            bool sendFailed = false;
            for (size_t j = i + 1; j < m_trace.size() && !IsCommandSet(m_trace[j]); ++j) {
                const TraceLine& next = m_trace[j];
                if (next.kind != t.kind) {
                    continue;
                }
                if (next.direction == "set" && next.failed) {
                    sendFailed = true;
                    break;
                }
                if (IsCommandGet(next)) {
                    ack = &next;
                    break;
                }
            }
            if (!ack && !sendFailed) {
                Fail("no acknowledge read after: " + t.text);
            }
            const bool acked = ack && !ack->failed && ack->bytes.size() > 1 && ack->bytes[1] != 0;
            pending.reset();
            acknowledged.reset();
            if (acked) {
                acknowledged = body;
            } else if (tries < 4) {
                pending = body;
            }
        }
    }

    // The trace lines of the segment an expectation stands in.
    std::vector<const TraceLine*> Segment(const Expectation& e) const
    {
        long begin = 0;
        long end = std::numeric_limits<long>::max();
        for (int i = e.afterStep; i >= 1; --i) {
            if (kActions.count(m_steps[i - 1].verb)) {
                begin = m_steps[i - 1].ms;
                break;
            }
        }
        for (size_t i = e.afterStep; i < m_steps.size(); ++i) {
            if (kActions.count(m_steps[i].verb)) {
                end = m_steps[i].ms;
                break;
            }
        }
        std::vector<const TraceLine*> lines;
        for (const TraceLine& t : m_trace) {
            if (t.ms >= begin && t.ms < end) {
                lines.push_back(&t);
            }
        }
        return lines;
    }

    static std::string SegmentText(const std::vector<const TraceLine*>& lines)
    {
        std::string text;
        for (const TraceLine* t : lines) {
            text += "\n        " + t->text;
        }
        return text.empty() ? " (nothing on the wire)" : text;
    }

    // "CC[.PP][@KIND]" against a command set.
    static bool Matches(const std::string& item, const TraceLine& t)
    {
        std::string code = item;
        std::string kind;
        if (size_t at = code.find('@'); at != std::string::npos) {
            kind = code.substr(at + 1);
            code = code.substr(0, at);
        }
        std::string parameter;
        if (size_t dot = code.find('.'); dot != std::string::npos) {
            parameter = code.substr(dot + 1);
            code = code.substr(0, dot);
        }
        auto c = Hex(code);
        auto p = parameter.empty() ? std::optional<unsigned>() : Hex(parameter);
        return c && *c == t.bytes[1] && (parameter.empty() || (p && *p == t.bytes[3])) &&
               (kind.empty() || kind == t.kind);
    }

    void CheckExpectation(const Expectation& e)
    {
        const std::string verb = e.words.size() > 1 ? e.words[1] : "";
        const std::vector<std::string> args(e.words.begin() + std::min<size_t>(2, e.words.size()), e.words.end());
        if (verb == "sent") {
            CheckSent(e, args);
        } else if (verb == "byte" && args.size() == 3) {
            CheckByte(e, args);
        } else if (verb == "get" && args.size() == 2) {
            const auto id = Hex(args[1]);
            const auto seg = Segment(e);
            const bool found = std::any_of(seg.begin(), seg.end(), [&](const TraceLine* t) {
                return t->direction == "get" && !t->failed && t->kind == args[0] && id && !t->bytes.empty() &&
                       t->bytes[0] == *id;
            });
            if (!found) {
                Fail("no report " + args[1] + " read from " + args[0] + ":" + SegmentText(seg), &e);
            }
        } else if (verb == "failed" && args.size() == 2) {
            const auto seg = Segment(e);
            const bool found = std::any_of(seg.begin(), seg.end(), [&](const TraceLine* t) {
                return t->failed && t->kind == args[0] && t->direction == args[1];
            });
            if (!found) {
                Fail("no failed " + args[1] + " on " + args[0] + ":" + SegmentText(seg), &e);
            }
        } else if (verb == "file" && args.size() >= 2) {
            CheckFile(e, args[0], RestAfter(e.text, 3));
        } else if (verb == "exit" && args.size() == 3 && args[1] == "within") {
            m_exitExpected = true;
            CheckExit(std::stoi(args[0]), std::stol(args[2]), &e);
        } else if (verb == "windows") {
            CheckWindows(e, args);
        } else if (verb == "stderr" && !args.empty()) {
            m_stderrAllowed.push_back(RestAfter(e.text, 2));
        } else {
            Fail("expectation not understood", &e);
        }
    }

    void CheckSent(const Expectation& e, const std::vector<std::string>& items)
    {
        const auto seg = Segment(e);
        std::vector<const TraceLine*> sets;
        for (const TraceLine* t : seg) {
            if (IsCommandSet(*t)) {
                sets.push_back(t);
            }
        }
        const bool none = items.size() == 1 && items[0] == "none";
        bool ok = none ? sets.empty() : sets.size() == items.size();
        for (size_t i = 0; ok && !none && i < items.size(); ++i) {
            ok = Matches(items[i], *sets[i]);
        }
        if (!ok) {
            std::string got;
            for (const TraceLine* t : sets) {
                got += " " + Hex2(t->bytes[1]) + "." + Hex2(t->bytes[3]) + "@" + t->kind;
            }
            Fail("sent" + (got.empty() ? std::string(" none") : got) + ":" + SegmentText(seg), &e);
        }
    }

    void CheckByte(const Expectation& e, const std::vector<std::string>& args)
    {
        const auto seg = Segment(e);
        const TraceLine* last = nullptr;
        for (const TraceLine* t : seg) {
            if (IsCommandSet(*t) && Matches(args[0], *t)) {
                last = t;
            }
        }
        const size_t offset = std::stoul(args[1]);
        const auto value = Hex(args[2]);
        if (!last) {
            Fail("no command " + args[0] + " sent:" + SegmentText(seg), &e);
        } else if (offset >= last->bytes.size() || !value || last->bytes[offset] != *value) {
            Fail("byte " + args[1] + " of " + args[0] + ": expected " + args[2] + ", got " +
                     (offset < last->bytes.size() ? Hex2(last->bytes[offset]) : std::string("nothing")) + " in " +
                     last->text,
                 &e);
        }
    }

    void CheckFile(const Expectation& e, const std::string& name, const std::string& wanted)
    {
        const fs::path path = m_results / "data" / "config" / name;
        if (!fs::exists(path)) {
            Fail("no file " + name + " in the data folder", &e);
            return;
        }
        bool bom = false;
        const std::string text = Utf16ToUtf8(ReadAll(path), bom);
        if (!bom) {
            Fail(name + " has no UTF-16LE byte-order mark", &e);
        }
        for (std::string line : Lines(text)) {
            line.erase(0, line.find_first_not_of('\t'));
            if (line == wanted) {
                return;
            }
        }
        const std::string key = wanted.substr(0, wanted.find('='));
        std::string found;
        for (std::string line : Lines(text)) {
            line.erase(0, line.find_first_not_of('\t'));
            if (line.rfind(key + "=", 0) == 0) {
                found += " \"" + line + "\"";
            }
        }
        Fail(name + " does not hold \"" + wanted + "\"" + (found.empty() ? "" : "; it holds" + found), &e);
    }

    void CheckExit(int status, std::optional<long> withinMs, const Expectation* e)
    {
        if (!m_exitMs) {
            Fail("the program did not end", e);
            return;
        }
        if (m_exitStatus != status) {
            Fail("exit status " + std::to_string(m_exitStatus) + ", expected " + std::to_string(status), e);
        }
        if (!withinMs) {
            return;
        }
        long from = -1;
        for (int i = e->afterStep; i >= 1; --i) {
            if (kActions.count(m_steps[i - 1].verb)) {
                from = m_steps[i - 1].ms;
                break;
            }
        }
        if (from >= 0 && *m_exitMs - from > *withinMs) {
            Fail("ended " + std::to_string(*m_exitMs - from) + " ms after the step, more than " +
                     std::to_string(*withinMs),
                 e);
        }
    }

    void CheckWindows(const Expectation& e, std::vector<std::string> wanted)
    {
        int step = 0;
        for (int i = e.afterStep; i >= 1; --i) {
            if (m_steps[i - 1].verb == "windows") {
                step = i;
                break;
            }
        }
        if (step == 0) {
            Fail("no `windows` step before it", &e);
            return;
        }
        std::vector<std::string> got = Lines(ReadAll(m_results / ("windows." + std::to_string(step))));
        std::sort(got.begin(), got.end());
        std::sort(wanted.begin(), wanted.end());
        if (got != wanted) {
            std::string list;
            for (const std::string& w : got) {
                list += " " + w;
            }
            Fail("the visible windows were" + (list.empty() ? std::string(" none") : list), &e);
        }
    }

    void CheckStderr()
    {
        for (const std::string& line : Lines(ReadAll(m_results / "stderr"))) {
            const bool allowed =
                std::any_of(m_stderrAllowed.begin(), m_stderrAllowed.end(),
                            [&](const std::string& text) { return line.find(text) != std::string::npos; });
            if (!allowed) {
                Fail("on stderr: " + line);
            }
        }
    }

    fs::path m_scenario;
    fs::path m_results;
    std::string m_name;
    std::vector<Step> m_steps;
    std::vector<Expectation> m_expectations;
    std::vector<TraceLine> m_trace;
    std::optional<long> m_exitMs;
    int m_exitStatus = -1;
    bool m_exitExpected = false;
    std::vector<std::string> m_stderrAllowed;
    std::vector<std::string> m_failures;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " SCENARIO.scn RESULTS\n";
        return 2;
    }
    return Checker(argv[1], argv[2]).Run() ? 0 : 1;
}
