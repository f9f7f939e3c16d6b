/*
 * Walks the ELF note segments of the running program in memory and turns the build ID note into
 * hex text. The work is done on the first id() call and the string is kept for later ones.
 */
#include "platform/core/ProgramBuild.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

namespace offroad {

namespace {

// Note names and descriptors are padded to 4 bytes: a length of 5 takes 8, a length of 4 stays 4.
constexpr size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

// The build ID note among the main program's PT_NOTE segments (dl_iterate_phdr lists the program first).
int findBuildId(dl_phdr_info* info, size_t, void* out) {
  auto& hex = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr);
    const uint8_t* const end = at + segment.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const uint8_t* name = at + sizeof note;
      const uint8_t* desc = name + align4(note.n_namesz);
      // A length that runs past the segment ends the walk of this segment; the next PT_NOTE is
      // still tried.
      if (desc + note.n_descsz > end) break;
      // The name length of 4 counts the closing zero of "GNU".
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char digits[] = "0123456789abcdef";
        for (uint32_t k = 0; k < note.n_descsz; ++k) {
          hex.push_back(digits[desc[k] >> 4]);
          hex.push_back(digits[desc[k] & 15]);
        }
        return 1;
      }
      at = desc + align4(note.n_descsz);
    }
  }
  return 1;  // only the first object, the program itself
}

}  // namespace

const std::string& ProgramBuild::id() {
  static const std::string id = [] {
    std::string hex;
    dl_iterate_phdr(findBuildId, &hex);
    return hex;
  }();
  return id;
}

}  // namespace offroad
