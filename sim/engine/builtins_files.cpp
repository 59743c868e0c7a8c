// The host's file built-ins, the FileObject class and the variable dump
// functions. Every path goes through GameFs, so zipped add-ons look like
// folders and nothing outside the game directory is reachable.
// docs/sim/README.md tells the TS-level behaviour and the choices made here.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/gamefs.h"
#include "engine/simobject.h"
#include "engine/textutil.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

using ts::Args;
using ts::Interp;

// A search pattern obeys the path rules, except that its components may
// hold wildcards. A refused pattern matches nothing.
bool validPattern(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view part = p.substr(start, end - start);
        if (!part.empty() && part.find_first_not_of('.') == std::string_view::npos) return false;
        start = end + 1;
    }
    return p.find_first_of(std::string_view(":\\\0", 3)) == std::string_view::npos;
}

// ---------------------------------------------------------------- searching

// One search for the whole host, as in the game: a findFirstFile inside a
// findNextFile loop restarts it.
struct Search {
    std::vector<std::string> results;
    size_t next = 0;
};

Search& search() {
    static Search s;
    return s;
}

std::vector<std::string> findFiles(std::string_view pattern) {
    if (!validPattern(pattern)) return {};
    return gameFs().find(pattern);
}

Value fnIsFile(Interp&, SimObject*, const Args& a) { return Value(gameFs().isFile(a[0].str())); }

Value fnFindFirstFile(Interp&, SimObject*, const Args& a) {
    Search& s = search();
    s.results = findFiles(a[0].str());
    s.next = 0;
    if (s.results.empty()) return Value("");
    return Value(s.results[s.next++]);
}

// The pattern argument is taken for the game's signature only: the search
// that findFirstFile started goes on, so a loop always ends.
Value fnFindNextFile(Interp&, SimObject*, const Args&) {
    Search& s = search();
    if (s.next >= s.results.size()) return Value("");
    return Value(s.results[s.next++]);
}

Value fnGetFileCount(Interp&, SimObject*, const Args& a) {
    return Value(static_cast<double>(findFiles(a[0].str()).size()));
}

Value fnGetFileCRC(Interp&, SimObject*, const Args& a) {
    std::optional<int32_t> crc = gameFs().crc(a[0].str());
    return Value(static_cast<double>(crc ? *crc : -1));
}

// ---------------------------------------------------------------- path text

std::string_view nameOf(std::string_view p) {
    size_t slash = p.rfind('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

Value fnFilePath(Interp&, SimObject*, const Args& a) {
    std::string_view p = a[0].str();
    size_t slash = p.rfind('/');
    return Value(slash == std::string_view::npos ? std::string_view() : p.substr(0, slash));
}

Value fnFileName(Interp&, SimObject*, const Args& a) { return Value(nameOf(a[0].str())); }

Value fnFileBase(Interp&, SimObject*, const Args& a) {
    std::string_view n = nameOf(a[0].str());
    size_t dot = n.rfind('.');
    return Value(dot == std::string_view::npos ? n : n.substr(0, dot));
}

Value fnFileExt(Interp&, SimObject*, const Args& a) {
    std::string_view n = nameOf(a[0].str());
    size_t dot = n.rfind('.');
    return Value(dot == std::string_view::npos ? std::string_view() : n.substr(dot));
}

// ---------------------------------------------------------------- FileObject

class FileObject : public SimObject {
public:
    using SimObject::SimObject;

    enum class Mode { Closed, Read, Write };

    bool openRead(std::string_view path) {
        close();
        std::optional<std::string> data = gameFs().read(path);
        if (!data) return false;
        splitLines(*data);
        mode_ = Mode::Read;
        return true;
    }

    // Creates or truncates (append: creates) at once, so that the file
    // exists from the moment the open succeeds.
    bool openWrite(std::string_view path, bool append) {
        close();
        if (!gameFs().write(path, "", append)) return false;
        path_ = std::string(path);
        mode_ = Mode::Write;
        return true;
    }

    Mode mode() const { return mode_; }
    bool eof() const { return mode_ != Mode::Read || next_ >= lines_.size(); }

    std::string readLine() {
        if (eof()) return "";
        return std::move(lines_[next_++]);
    }

    // Written through at once: another reader, exec or the Lua side sees
    // every line that was written, even if the object is never closed.
    bool writeLine(std::string_view line) {
        std::string l(line);
        l.push_back('\n');
        return gameFs().write(path_, l, true);
    }

    void close() {
        mode_ = Mode::Closed;
        std::vector<std::string>().swap(lines_);
        next_ = 0;
        path_.clear();
    }

protected:
    void onDeleteEngine() override {
        close();
        SimObject::onDeleteEngine();
    }

private:
    // Lines end at "\n" or "\r\n"; a last line without an ending still
    // counts, an ending at the very end does not start another line.
    void splitLines(const std::string& data) {
        size_t start = 0;
        while (start < data.size()) {
            size_t end = data.find('\n', start);
            if (end == std::string::npos) end = data.size();
            size_t stop = end;
            if (stop > start && data[stop - 1] == '\r') --stop;
            lines_.emplace_back(data, start, stop - start);
            start = end + 1;
        }
    }

    Mode mode_ = Mode::Closed;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::string path_;
};

SimObject* makeFileObject(ClassRep* c) { return new FileObject(c); }

FileObject* asFile(Interp& in, SimObject* o) {
    auto* f = dynamic_cast<FileObject*>(o);
    if (!f) in.runtimeError(std::string("object ") + std::to_string(o->id()) + " is not a FileObject.");
    return f;
}

bool checkPath(Interp& in, const char* fn, const std::string& p) {
    if (GameFs::validPath(p)) return true;
    in.runtimeError(std::string(fn) + ": invalid path '" + p + "'.");
    return false;
}

Value mOpenForRead(Interp& in, SimObject* o, const Args& a) {
    FileObject* f = asFile(in, o);
    if (!f) return Value(0);
    const std::string& p = a[0].str();
    if (!checkPath(in, "openForRead", p)) {
        f->close();
        return Value(0);
    }
    return Value(f->openRead(p));
}

Value openForWriting(Interp& in, SimObject* o, const Args& a, bool append) {
    FileObject* f = asFile(in, o);
    if (!f) return Value(0);
    const char* fn = append ? "openForAppend" : "openForWrite";
    const std::string& p = a[0].str();
    if (!checkPath(in, fn, p)) {
        f->close();
        return Value(0);
    }
    if (f->openWrite(p, append)) return Value(1);
    in.runtimeError(std::string(fn) + ": cannot write '" + p + "'.");
    return Value(0);
}

Value mOpenForWrite(Interp& in, SimObject* o, const Args& a) { return openForWriting(in, o, a, false); }
Value mOpenForAppend(Interp& in, SimObject* o, const Args& a) { return openForWriting(in, o, a, true); }

Value mReadLine(Interp& in, SimObject* o, const Args&) {
    FileObject* f = asFile(in, o);
    return f ? Value(f->readLine()) : Value("");
}

Value mIsEOF(Interp& in, SimObject* o, const Args&) {
    FileObject* f = asFile(in, o);
    return Value(!f || f->eof());
}

Value mWriteLine(Interp& in, SimObject* o, const Args& a) {
    FileObject* f = asFile(in, o);
    if (!f) return Value();
    if (f->mode() != FileObject::Mode::Write) {
        in.runtimeError("writeLine: the file is not open for writing.");
        return Value();
    }
    if (!f->writeLine(a[0].str())) in.runtimeError("writeLine: the write failed.");
    return Value();
}

Value mClose(Interp& in, SimObject* o, const Args&) {
    if (FileObject* f = asFile(in, o)) f->close();
    return Value();
}

// ---------------------------------------------------------------- globals

std::string_view withoutSigil(std::string_view p) {
    if (!p.empty() && p.front() == '$') p.remove_prefix(1);
    return p;
}

// Globals that hold a value (or are bound to native storage) and match.
std::vector<ts::Variable*> matchingGlobals(std::string_view pattern) {
    pattern = withoutSigil(pattern);
    std::vector<ts::Variable*> out;
    for (auto& [name, v] : gGlobalVars.vars)
        if ((v->set || v->boundType != 0) && globMatch(pattern, name)) out.push_back(&*v);
    std::sort(out.begin(), out.end(), [](const ts::Variable* x, const ts::Variable* y) {
        return ts::lowerCopy(x->name) < ts::lowerCopy(y->name);
    });
    return out;
}

Value fnExport(Interp& in, SimObject*, const Args& a) {
    std::string text;
    std::vector<std::string> lines;
    for (ts::Variable* v : matchingGlobals(a[0].str()))
        lines.push_back(std::string("$") + v->name + " = \"" + text::expandEscape(Interp::readVar(*v).str()) + "\";");
    const std::string& file = a[1].str();
    // Without a file the lines go to the console, which is how one looks at a set of globals.
    if (file.empty()) {
        for (const std::string& l : lines) in.print(l);
        return Value();
    }
    if (!checkPath(in, "export", file)) return Value();
    for (const std::string& l : lines) text += l + "\n";
    if (!gameFs().write(file, text, a[2].truth())) in.runtimeError("export: cannot write '" + file + "'.");
    return Value();
}

// Bound globals stay: their storage belongs to the plug-in that bound them.
Value fnDeleteVariables(Interp&, SimObject*, const Args& a) {
    for (ts::Variable* v : matchingGlobals(a[0].str())) {
        if (v->boundType != 0) continue;
        v->value = Value();
        v->set = false;
    }
    return Value();
}

}  // namespace

void registerFileBuiltins(Interp& in) {
    declareClass("FileObject", "SimObject", makeFileObject);
    in.defineNative("", "isFile", fnIsFile, 1, 1, "isFile(path)");
    in.defineNative("", "findFirstFile", fnFindFirstFile, 1, 1, "findFirstFile(pattern)");
    in.defineNative("", "findNextFile", fnFindNextFile, 0, 1, "findNextFile(pattern)");
    in.defineNative("", "getFileCount", fnGetFileCount, 1, 1, "getFileCount(pattern)");
    in.defineNative("", "getFileCRC", fnGetFileCRC, 1, 1, "getFileCRC(path)");
    in.defineNative("", "filePath", fnFilePath, 1, 1, "filePath(path)");
    in.defineNative("", "fileName", fnFileName, 1, 1, "fileName(path)");
    in.defineNative("", "fileBase", fnFileBase, 1, 1, "fileBase(path)");
    in.defineNative("", "fileExt", fnFileExt, 1, 1, "fileExt(path)");
    in.defineNative("", "export", fnExport, 1, 3, "export(pattern, file, append)");
    in.defineNative("", "deleteVariables", fnDeleteVariables, 1, 1, "deleteVariables(pattern)");
    in.defineNative("FileObject", "openForRead", mOpenForRead, 1, 1, "file.openForRead(path)");
    in.defineNative("FileObject", "openForWrite", mOpenForWrite, 1, 1, "file.openForWrite(path)");
    in.defineNative("FileObject", "openForAppend", mOpenForAppend, 1, 1, "file.openForAppend(path)");
    in.defineNative("FileObject", "readLine", mReadLine, 0, 0, "file.readLine()");
    in.defineNative("FileObject", "writeLine", mWriteLine, 1, 1, "file.writeLine(text)");
    in.defineNative("FileObject", "isEOF", mIsEOF, 0, 0, "file.isEOF()");
    in.defineNative("FileObject", "close", mClose, 0, 0, "file.close()");
}

}  // namespace grix::sim
