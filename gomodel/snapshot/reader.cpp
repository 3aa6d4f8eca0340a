/*
 * Decodes a snapshot stream section by section into a LoadedModule. After the magic word and
 * version, each section is a tag and a length; it is sent to a handler while Input bounds the
 * handler's reads, until an end section, which must follow the roots. File, module and syntax
 * sections build tables that later sections refer to by index, while package imports may point
 * forward and are resolved after the loop. The string table and the type and SSA decoders live in
 * a heap-held bundle, which is handed to the program when bodies stay encoded.
 */
#include "gomodel/snapshot/reader.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gomodel/snapshot/format_gen.h"
#include "gomodel/snapshot/input.h"
#include "gomodel/snapshot/large_stack.h"
#include "gomodel/snapshot/ssa_decoder.h"
#include "gomodel/snapshot/strings.h"
#include "gomodel/snapshot/tree_decoder.h"
#include "gomodel/snapshot/types_decoder.h"

namespace quarlo::gomodel::snapshot {
namespace {

// pendingImport is an import whose package may come later in the stream.
struct pendingImport {
  packages::Package* importer;
  std::string path;
  // An index into AllPackages, checked only once every package has been read.
  uint64_t index;
  // The stream offset of the index, used for the error message.
  uint64_t offset;
};

// decoders are the parts of a reader that can outlive its stream: what
// reads the bodies of functions again, with the trees they refer to.
struct decoders {
  // Members are built in declaration order, and types uses strings while ssa uses types, so that
  // order must be kept.
  decoders(Input& in, packages::LoadedModule& module, bool keepBodies)
      : strings(module.Arena),
        types(in, strings, module.Arena, module.TypeGraph),
        ssa(in, module.Arena, types, module.TypeGraph, keepBodies) {}

  StringTable strings;
  TypesDecoder types;
  SsaDecoder ssa;
  // The trees in stream order, which node references count.
  std::vector<ast::File*> syntax;
};

// keptBodies reads the bodies that a program keeps encoded, once the
// stream they came in is gone.
class keptBodies final : public ssa::BodySource {
 public:
  // Takes sole ownership of the decoders, which Read moves out of its reader at the very end.
  explicit keptBodies(std::unique_ptr<decoders> d) : d_(std::move(d)) {
    // Nothing read again names a string of the table.
    d_->strings.Clear();
  }
  // Delegates to the SSA decoder; the decoded body goes into the arena the caller gives.
  base::errors::Error Decode(ssa::Function& fn, arena::Arena& arena) override {
    return d_->ssa.DecodeKeptBody(fn, arena);
  }

 private:
  std::unique_ptr<decoders> d_;
};

// reader turns the sections of one stream into a LoadedModule.
class reader {
 public:
  // strings_, types_, ssa_ and syntax_ alias the bundle, so d_ must be built before them; its
  // declaration comes first.
  reader(Input& in, packages::LoadedModule& module, const ReadOptions& options)
      : in_(in),
        keepBodies_(options.KeepBodiesEncoded),
        d_(std::make_unique<decoders>(in, module, keepBodies_)),
        strings_(d_->strings),
        trees_(in_, strings_, module.Arena),
        types_(d_->types),
        ssa_(d_->ssa),
        syntax_(d_->syntax),
        module_(module) {}

  base::errors::Error Read();

 private:
  bool header();
  bool section();
  void file();
  void moduleSection();
  void syntax();
  void package();
  void roots();
  void resolveImports();

  // Reads a string through the string table and copies it out of the table.
  std::string str() { return std::string(strings_.Read(in_)); }
  // count reads a list length that cannot exceed the section's bytes.
  uint64_t count(const char* what);
  // index reads a reference that must be below limit.
  uint64_t index(uint64_t limit, const char* what);
  bool boolean();

  Input& in_;
  bool keepBodies_;
  std::unique_ptr<decoders> d_;
  StringTable& strings_;
  TreeDecoder trees_;
  TypesDecoder& types_;
  SsaDecoder& ssa_;
  std::vector<ast::File*>& syntax_;
  packages::LoadedModule& module_;
  // The files of this stream in file-section order. Syntax sections refer to them one-based, with
  // 0 meaning no file.
  std::vector<const token::File*> files_;
  // Imports whose target index waits for every package to be read.
  std::vector<pendingImport> imports_;
  bool sawRoots_ = false;
  bool sawEnd_ = false;
};

base::errors::Error reader::Read() {
  if (!header()) return in_.Err();
  // section returns false only on a failure, so a stream with no end section fails as truncated.
  while (!sawEnd_ && section()) {
  }
  if (in_.Failed()) return in_.Err();
  // Imports are resolved only after all sections, since an import may name a package that comes
  // later.
  resolveImports();
  module_.SsaProg = ssa_.Finish();
  if (in_.Failed()) return in_.Err();
  if (keepBodies_ && module_.SsaProg != nullptr) {
    // After the move, strings_, types_ and ssa_ refer into the bundle now owned by the program, so
    // this reader must not read again.
    module_.SsaProg->bodies_ = std::make_unique<keptBodies>(std::move(d_));
  }
  return in_.Err();
}

bool reader::header() {
  // A short or failing stream fails inside Literal. Only a real mismatch gets the wrong-magic
  // message, placed at offset 0.
  if (!in_.Literal(kMagic)) {
    if (in_.Failed()) return false;
    in_.FailAt(0, "not a snapshot (wrong magic word)");
    return false;
  }
  uint64_t at = in_.Offset();
  uint64_t version = in_.Uvarint();
  if (in_.Failed()) return false;
  if (version != kVersion) {
    in_.FailAt(at, "format version " + std::to_string(version) +
                       " is not supported (this reader reads version " + std::to_string(kVersion) +
                       ")");
    return false;
  }
  return true;
}

bool reader::section() {
  uint64_t at = in_.Offset();
  uint64_t tag = in_.Uvarint();
  // Both varints are read before a single Failed check covers them.
  uint64_t length = in_.Uvarint();
  if (in_.Failed()) return false;
  // The length bounds every read of the handler. LeaveSection then fails if the handler left bytes
  // unread.
  in_.EnterSection(length);
  switch (tag) {
    case kSectionEnd:
      // The flag is set even on this failure, so the loop stops.
      if (!sawRoots_) in_.FailAt(at, "end section before the roots section");
      sawEnd_ = true;
      break;
    case kSectionFile:
      file();
      break;
    case kSectionModule:
      moduleSection();
      break;
    case kSectionSyntax:
      syntax();
      break;
    case kSectionPackage:
      package();
      break;
    case kSectionRoots:
      roots();
      break;
    case kSectionTypeGraph:
      types_.ReadGraph();
      break;
    case kSectionTypeInfo:
      types_.ReadInfo(module_.AllPackages);
      break;
    case kSectionSSA:
      ssa_.Read(syntax_, module_.AllPackages);
      break;
    default:
      // An unknown tag fails at the tag's offset instead of being skipped.
      in_.FailAt(at, "unknown section tag " + std::to_string(tag));
      return false;
  }
  in_.LeaveSection();
  return !in_.Failed();
}

uint64_t reader::count(const char* what) { return in_.Count(what); }

// Differs from Input::Index only in its message, which says "so far" because the limit counts only
// the items read until now.
uint64_t reader::index(uint64_t limit, const char* what) {
  uint64_t at = in_.Offset();
  uint64_t i = in_.Uvarint();
  if (!in_.Failed() && i >= limit) {
    in_.FailAt(at, std::string(what) + " " + std::to_string(i) + " out of range (" +
                       std::to_string(limit) + " so far)");
    return 0;
  }
  return in_.Failed() ? 0 : i;
}

bool reader::boolean() {
  uint64_t at = in_.Offset();
  uint8_t b = in_.Byte();
  // Any byte other than 0 or 1 fails. A failed read yields 0, which is false.
  if (b > 1) in_.FailAt(at, "bool byte " + std::to_string(b));
  return b == 1;
}

void reader::file() {
  uint64_t at = in_.Offset();
  std::string name = str();
  uint64_t base = in_.Uvarint();
  uint64_t size = in_.Uvarint();
  if (in_.Failed()) return;
  token::File* f = nullptr;
  // AddFile takes ints, so values above INT_MAX are rejected here. A null result from AddFile
  // means base and size do not fit after the previous file.
  if (base <= INT_MAX && size <= INT_MAX) {
    f = module_.FSet.AddFile(name, static_cast<int>(base), static_cast<int>(size));
  }
  if (f == nullptr) {
    in_.FailAt(at, "file " + name + ": base " + std::to_string(base) + " and size " +
                       std::to_string(size) + " do not fit after the previous file");
    return;
  }
  uint64_t lineCount = count("line");
  std::vector<int> lines;
  // The reservation is capped at 65536 entries, so a large count bounded only by the section's
  // bytes cannot force a big allocation up front.
  lines.reserve(std::min<uint64_t>(lineCount, 1 << 16));
  uint64_t offset = 0;
  for (uint64_t i = 0; i < lineCount && !in_.Failed(); ++i) {
    // Line starts are delta-encoded: deltas 0, 12, 5 give starts 0, 12, 17.
    offset += in_.Uvarint();
    // A start past INT_MAX ends the loop early, and the size comparison below turns that into a
    // failure.
    if (offset > INT_MAX) break;
    lines.push_back(static_cast<int>(offset));
  }
  if (in_.Failed()) return;
  bool initial = lines.size() == 1 && lines[0] == 0;  // every new file starts with it
  // A list of just the start 0 skips SetLines. Any other list must be accepted by SetLines, or the
  // file fails.
  if (lines.size() != lineCount || (!initial && !f->SetLines(std::move(lines)))) {
    in_.FailAt(at, "file " + name + ": line starts are not increasing within the file");
    return;
  }
  uint64_t infoCount = count("line directive");
  for (uint64_t i = 0; i < infoCount && !in_.Failed(); ++i) {
    uint64_t infoAt = in_.Offset();
    uint64_t infoOffset = in_.Uvarint();
    std::string filename = str();
    uint64_t line = in_.Uvarint();
    uint64_t column = in_.Uvarint();
    if (in_.Failed()) return;
    size_t before = f->LineInfos().size();
    if (infoOffset <= INT_MAX && line <= INT_MAX && column <= INT_MAX) {
      f->AddLineColumnInfo(static_cast<int>(infoOffset), std::move(filename),
                           static_cast<int>(line), static_cast<int>(column));
    }
    // AddLineColumnInfo shows a rejected directive only by not growing LineInfos, so the size is
    // compared before and after the call.
    if (f->LineInfos().size() == before) {
      in_.FailAt(infoAt, "file " + name + ": line directive at offset " +
                             std::to_string(infoOffset) + " is out of order or out of range");
      return;
    }
  }
  files_.push_back(f);
}

void reader::moduleSection() {
  auto m = std::make_unique<packages::Module>();
  m->Path = str();
  m->Version = str();
  m->Main = boolean();
  m->Dir = str();
  m->GoMod = str();
  m->GoVersion = str();
  m->Error = str();
  if (!in_.Failed()) module_.Modules.push_back(std::move(m));
}

void reader::syntax() {
  uint64_t fileRef = index(files_.size() + 1, "file reference");
  if (in_.Failed()) return;
  // Reference 0 reads the tree with base 0; reference n uses the base of files_[n-1].
  int base = fileRef == 0 ? 0 : files_[fileRef - 1]->Base();
  ast::File* f = trees_.ReadFile(base);
  if (f != nullptr) syntax_.push_back(f);
}

void reader::package() {
  auto p = std::make_unique<packages::Package>();
  p->ID = str();
  p->PkgPath = str();
  p->Name = str();
  for (uint64_t n = count("GoFiles"), i = 0; i < n && !in_.Failed(); ++i) {
    p->GoFiles.push_back(str());
  }
  for (uint64_t n = count("CompiledGoFiles"), i = 0; i < n && !in_.Failed(); ++i) {
    p->CompiledGoFiles.push_back(str());
  }
  for (uint64_t n = count("syntax"), i = 0; i < n && !in_.Failed(); ++i) {
    // A syntax index may refer only to trees of earlier syntax sections.
    uint64_t s = index(syntax_.size(), "syntax index");
    if (!in_.Failed()) p->Syntax.push_back(syntax_[s]);
  }
  for (uint64_t n = count("error"), i = 0; i < n && !in_.Failed(); ++i) {
    packages::Error e;
    e.Pos = str();
    e.Msg = str();
    int64_t kind = in_.Svarint();
    // An out-of-range kind is clamped into int range rather than failing.
    e.Kind = static_cast<int>(std::clamp<int64_t>(kind, INT_MIN, INT_MAX));
    p->Errors.push_back(std::move(e));
  }
  for (uint64_t n = count("unreadable file"), i = 0; i < n && !in_.Failed(); ++i) {
    packages::UnreadableFile f;
    f.Name = str();
    f.Err = str();
    p->UnreadableFiles.push_back(std::move(f));
  }
  uint64_t moduleRef = index(module_.Modules.size() + 1, "module reference");
  // The module reference is one-based, and 0 leaves Module unset.
  if (moduleRef > 0 && !in_.Failed()) p->Module = module_.Modules[moduleRef - 1].get();
  for (uint64_t n = count("import"), i = 0; i < n && !in_.Failed(); ++i) {
    std::string path = str();
    uint64_t at = in_.Offset();
    // The target is not checked here, since the package it names may come later; resolveImports
    // checks it.
    uint64_t target = in_.Uvarint();
    imports_.push_back({p.get(), std::move(path), target, at});
  }
  // A package whose read failed is discarded, not added half-built.
  if (!in_.Failed()) module_.AllPackages.push_back(std::move(p));
}

void reader::roots() {
  // At most one roots section is accepted.
  if (sawRoots_) {
    in_.Fail("a second roots section");
    return;
  }
  sawRoots_ = true;
  for (uint64_t n = count("root"), i = 0; i < n && !in_.Failed(); ++i) {
    // Roots may refer only to packages already read.
    uint64_t r = index(module_.AllPackages.size(), "root package");
    if (!in_.Failed()) module_.Pkgs.push_back(module_.AllPackages[r].get());
  }
}

void reader::resolveImports() {
  for (pendingImport& imp : imports_) {
    // The first out-of-range import fails at the offset recorded with it, and resolution stops
    // there.
    if (imp.index >= module_.AllPackages.size()) {
      in_.FailAt(imp.offset, "imported package " + std::to_string(imp.index) + " out of range (" +
                                 std::to_string(module_.AllPackages.size()) + " packages)");
      return;
    }
    // If a package repeats an import path, the later entry replaces the earlier one.
    imp.importer->Imports[imp.path] = module_.AllPackages[imp.index].get();
  }
}

}  // namespace

base::errors::Error ReadSnapshot(ByteSource& source, packages::LoadedModule& module,
                                 const ReadOptions& options) {
  Input in(source);
  base::errors::Error err;
  // The lambda captures in and err by reference; RunOnLargeStack waits for it, so both outlive the
  // run.
  RunOnLargeStack([&] {
    err = reader(in, module, options).Read();
    // After a clean read the stream must be exhausted. If AtEnd meets a read error, that error is
    // recorded first, and Fail leaves it as the result.
    if (err == nullptr && !in.AtEnd()) {
      in.Fail("data after the end of the snapshot");
      err = in.Err();
    }
  });
  return err;
}

base::errors::Error ReadSnapshots(ByteSource& source,
                                  const std::function<packages::LoadedModule&()>& nextPart,
                                  const ReadOptions& options) {
  Input in(source);
  base::errors::Error err;
  RunOnLargeStack([&] {
    // Each snapshot gets a fresh reader on the same Input, so byte offsets continue across
    // snapshots. Reading stops at the first error, or when the input ends right after a snapshot.
    do {
      err = reader(in, nextPart(), options).Read();
    } while (err == nullptr && !in.AtEnd());
    // If a read succeeded but AtEnd then met a read error, that error becomes the result.
    if (err == nullptr) err = in.Err();
  });
  return err;
}

}  // namespace quarlo::gomodel::snapshot
