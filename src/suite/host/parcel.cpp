/*
 * Turns a parcel into a string of bytes and back. ForEachMember walks the members in one fixed
 * order for both directions, with a Packer that appends each value or an Unpacker that takes it
 * off the front. A checksum goes ahead of the contents, and Unpack compares it before it reads any
 * of them.
 */
#include "suite/host/parcel.h"

#include <cstring>
#include <functional>
#include <type_traits>

namespace checkbook {
namespace {

// SomeParcel is deduced as const for packing and as mutable for unpacking, so a single list serves
// both.
template <typename SomeParcel, typename Visit>
void ForEachMember(SomeParcel& parcel, Visit& visit) {
  const auto each = [&visit](auto&... members) { (visit(members), ...); };
  auto& block = parcel.block;
  // This order is the format. A member missing from the list would silently arrive with its
  // default value.
  each(block.RunParameter, block.ScreenTitle, block.ProgramName, block.NextProgram,
       block.ReportParameters, block.DataPath, block.GLInstalled, block.EditorSettings,
       block.ReportScratch1, block.ReportScratch2, block.ReturnPath, block.SystemSettings,
       block.ReturnProgram, block.PrinterEject, block.PrinterSetup132, block.PrinterSetup80,
       block.ReportState, block.Emphasis, block.Normal, block.Data, block.FileNumberTable,
       block.IndexCreateBlock, block.ListedPostFile, block.ListedBankAccounts,
       block.ListedLostAccounts, block.ListedMiscItems, block.ListedMiscDigest,
       block.ListedMiscNewestItem, block.ListedMiscNewestLine, block.LastStatementDate,
       block.ReportedItemFile, block.ReportedItemDigest, block.StationNumber, block.WorkPath,
       block.PrintCommand, block.PrintRefusal);
  auto& terminal = parcel.terminal;
  each(terminal.view.image, terminal.view.cursor, terminal.view.cursor_visible, terminal.shown,
       terminal.colours, terminal.typed_ahead, parcel.ends_at_menu);
}

// A value of fixed size travels as its bytes; a text or a queue as its length and its elements.
template <typename Value>
constexpr bool HasFixedSize = std::is_trivially_copyable_v<Value>;

// The text "AB" becomes its length, 2, as a std::size_t, and then two single bytes. Fixed-size
// values are copied as they lie in memory, so a pointer among them would mean nothing to the
// receiver.
struct Packer {
  template <typename Value>
  void operator()(const Value& value) {
    if constexpr (HasFixedSize<Value>) {
      bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    } else {
      (*this)(value.size());
      for (const auto& element : value) (*this)(element);
    }
  }

  std::string bytes;
};

struct Unpacker {
  template <typename Value>
  void operator()(Value& value) {
    if constexpr (HasFixedSize<Value>) {
      // Once the bytes have run short, intact stays false and later values are left untouched.
      intact = intact && rest.size() >= sizeof value;
      if (!intact) return;
      // Copied rather than cast, since the value may lie at an unaligned address.
      std::memcpy(&value, rest.data(), sizeof value);
      rest.remove_prefix(sizeof value);
    } else {
      std::size_t length = 0;
      (*this)(length);
      // Grows by one element at a time and stops when the bytes run out, so a wrong length cannot
      // claim a huge amount of memory up front.
      while (intact && value.size() < length) {
        value.push_back({});
        (*this)(value.back());
      }
    }
  }

  std::string_view rest;
  bool intact = true;
};

std::size_t ChecksumOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

}  // namespace

std::string Pack(const Parcel& parcel) {
  Packer contents;
  ForEachMember(parcel, contents);
  Packer checksum;
  checksum(ChecksumOf(contents.bytes));
  return checksum.bytes + contents.bytes;
}

std::optional<Parcel> Unpack(std::string_view bytes) {
  Unpacker unpacker{bytes};
  std::size_t checksum = 0;
  unpacker(checksum);
  if (checksum != ChecksumOf(unpacker.rest)) return std::nullopt;
  Parcel parcel;
  ForEachMember(parcel, unpacker);
  // Bytes left over count as damage just as missing ones do.
  if (!unpacker.intact || !unpacker.rest.empty()) return std::nullopt;
  return parcel;
}

}  // namespace checkbook
