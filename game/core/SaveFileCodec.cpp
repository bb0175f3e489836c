/*
 * Converts the save record to and from a binary MS-NRBF stream. Encoding writes one fixed layout:
 * header, library, class description, values, end mark. Decoding walks the same order with a
 * bounds-checked reader, gathers the values by member name and copies them into a default record.
 * Structural damage is thrown internally and comes back as an error result, while a missing or
 * mistyped member only adds a warning.
 */
#include "game/core/SaveFileCodec.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

namespace savefile {
namespace {

// The first byte of each record. These numbers are part of the file format, so changing one makes
// existing saves unreadable.
enum RecordType : uint8_t {
    kHeader = 0,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
};

// How a member's value is stored. The kinds listed are those that carry extra type information in
// the class record; the numbers between them carry none.
enum BinaryType : uint8_t { kPrimitive = 0, kSystemClass = 3, kClass = 4, kPrimitiveArray = 7 };

// The type codes of primitive values. Writing uses only three of them; reading knows the rest so
// that it can step over foreign members by their right size.
enum Primitive : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
    kString = 18,
};

// The header's root id points to the class record with the same id, and the class record names its
// library by the second id. The two must differ.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr const char* kClassName = "PlayerSaveData";
constexpr const char* kMemberNames[] = {
    "Currency",     "UnlockedLevels", "RewardNumToClaim",        "MusicLevel",        "SFXLevel",
    "UseVibration", "RemoveAds",      "FirstDailyRewardClaimed", "TutorialCompleted", "RatedAlready"};
// Runs parallel to kMemberNames, and encode writes the values in this same order. A new member
// needs its place in all three.
constexpr uint8_t kMemberTypes[] = {kInt32,   kInt32,   kInt32,   kSingle,  kSingle,
                                    kBoolean, kBoolean, kBoolean, kBoolean, kBoolean};

// ---------------------------------------------------------------- writer

class Writer {
  public:
    void u8(uint8_t v) { out.push_back(v); }
    // Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00. The unsigned
    // copy keeps the shifts well defined for negative numbers.
    void i32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void f32(float v) {
        uint32_t u;
        // Copies the bit pattern, so the float comes back exactly.
        std::memcpy(&u, &v, sizeof u);
        i32(static_cast<int32_t>(u));
    }
    // The length goes first, seven bits per byte with the lowest first, and the high bit means
    // more follow. A length of 300 becomes AC 02. The do loop makes an empty string still write
    // its one zero byte.
    void str(const std::string& s) {
        auto len = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = len & 0x7F;
            len >>= 7;
            u8(len ? (b | 0x80) : b);
        } while (len);
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> out;
};

// ---------------------------------------------------------------- reader

struct Malformed {
    std::string why;
};

class Reader {
  public:
    Reader(const uint8_t* p, size_t n) : p_(p), n_(n) {}

    size_t remaining() const { return n_ - pos_; }
    void need(size_t k, const char* what) const {
        // Compares with what is left instead of adding to the position, so a huge k cannot wrap
        // around.
        if (remaining() < k) throw Malformed{std::string("the file ends inside ") + what};
    }
    uint8_t u8(const char* what) {
        need(1, what);
        return p_[pos_++];
    }
    // Reads up to eight bytes, lowest first. The whole length is checked before the first access,
    // and a count of 0 gives 0 without moving.
    uint64_t le(int bytes, const char* what) {
        need(static_cast<size_t>(bytes), what);
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p_[pos_ + i]) << (8 * i);
        pos_ += static_cast<size_t>(bytes);
        return v;
    }
    int32_t i32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(le(4, what))); }
    std::string str(const char* what) {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            // Five bytes cover a 32-bit length, with shifts 0, 7, 14, 21 and 28. A sixth would
            // shift by 35, beyond the width of len.
            if (shift > 28) throw Malformed{std::string("bad length prefix of ") + what};
            uint8_t b = u8(what);
            len |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // Checked before the string is built, so a damaged length cannot cause a large allocation.
        if (len > remaining())
            throw Malformed{std::string("the length of ") + what + " (" + std::to_string(len) +
                            " bytes) runs past the end of the file"};
        std::string s(reinterpret_cast<const char*>(p_ + pos_), len);
        pos_ += len;
        return s;
    }

  private:
    const uint8_t* p_;
    size_t n_;
    size_t pos_ = 0;
};

// The kind tells which field holds the value. Text and Other have no payload: they only record
// that something was there, and None also stands for a stored null.
struct Value {
    enum Kind { None, Int, UInt, Float, Bool, Text, Other } kind = None;
    int64_t i = 0;
    uint64_t u = 0;
    double f = 0;
    bool b = false;
};

// Consumes exactly the bytes of the given type, even when the value is of no use here, because the
// next member starts right behind it.
Value readPrimitive(Reader& r, uint8_t type) {
    Value v;
    const char* what = "a member value";
    switch (type) {
        case kBoolean:
            v.kind = Value::Bool;
            v.b = r.u8(what) != 0;
            break;
        case kByte:
            v.kind = Value::UInt;
            v.u = r.u8(what);
            break;
        case kSByte:
            v.kind = Value::Int;
            // The narrow signed cast comes first so that the sign survives widening: byte FF
            // becomes -1, not 255.
            v.i = static_cast<int8_t>(r.u8(what));
            break;
        case kInt16:
            v.kind = Value::Int;
            v.i = static_cast<int16_t>(r.le(2, what));
            break;
        case kUInt16:
            v.kind = Value::UInt;
            v.u = r.le(2, what);
            break;
        case kInt32:
            v.kind = Value::Int;
            v.i = static_cast<int32_t>(r.le(4, what));
            break;
        case kUInt32:
            v.kind = Value::UInt;
            v.u = r.le(4, what);
            break;
        case kInt64:
            v.kind = Value::Int;
            v.i = static_cast<int64_t>(r.le(8, what));
            break;
        case kUInt64:
            v.kind = Value::UInt;
            v.u = r.le(8, what);
            break;
        case kSingle: {
            auto bits = static_cast<uint32_t>(r.le(4, what));
            float f;
            std::memcpy(&f, &bits, sizeof f);
            v.kind = Value::Float;
            v.f = f;
            break;
        }
        case kDouble: {
            uint64_t bits = r.le(8, what);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            v.kind = Value::Float;
            v.f = d;
            break;
        }
        case kTimeSpan:
        case kDateTime:
            r.le(8, what);
            v.kind = Value::Other;
            break;
        case kChar: {
            uint8_t lead = r.u8(what);
            // The lead byte of a UTF-8 character tells how many bytes follow: none below 80, one
            // up to DF, two for E0 to EF, three from F0.
            int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            r.le(extra, what);
            v.kind = Value::Other;
            break;
        }
        case kDecimal:
            // A decimal is stored as length-prefixed text, so it is skipped like a string.
            r.str(what);
            v.kind = Value::Other;
            break;
        case kString:
            r.str(what);
            v.kind = Value::Text;
            break;
        default:
            throw Malformed{"unknown primitive type " + std::to_string(type)};
    }
    return v;
}

// The three lists share one index per member. A member without a primitive type keeps 0 in the
// last one.
struct ClassRecord {
    std::string name;
    std::vector<std::string> members;
    std::vector<uint8_t> binaryTypes;
    std::vector<uint8_t> primitiveTypes;  // for primitive members
};

// Reads the names, then the type bytes, then the extra type information, each as a full run over
// the members. That is why there are three loops instead of one.
ClassRecord readClassRecord(Reader& r) {
    ClassRecord c;
    r.i32("the class record");  // object id
    c.name = r.str("the class name");
    int32_t count = r.i32("the member count");
    // Every member needs at least a name byte and a type byte.
    if (count < 0 || static_cast<size_t>(count) > r.remaining() / 2)
        throw Malformed{"member count " + std::to_string(count) + " does not fit the file"};
    for (int32_t i = 0; i < count; ++i) c.members.push_back(r.str("a member name"));
    for (int32_t i = 0; i < count; ++i) {
        uint8_t t = r.u8("the member types");
        if (t > kPrimitiveArray) throw Malformed{"unknown member type " + std::to_string(t)};
        c.binaryTypes.push_back(t);
    }
    c.primitiveTypes.assign(static_cast<size_t>(count), 0);
    for (int32_t i = 0; i < count; ++i) {
        switch (c.binaryTypes[i]) {
            case kPrimitive:
            case kPrimitiveArray:
                c.primitiveTypes[i] = r.u8("the member types");
                break;
            case kSystemClass:
                r.str("a member class name");
                break;
            case kClass:
                // The class name and library id are read only to reach the next entry.
                r.str("a member class name");
                r.i32("a member library id");
                break;
            default:
                break;
        }
    }
    r.i32("the class record's library id");
    return c;
}

// Returns one Value per member, in file order. Members covered by a null keep kind None.
std::vector<Value> readValues(Reader& r, const ClassRecord& c) {
    std::vector<Value> values(c.members.size());
    int64_t nulls = 0;
    for (size_t i = 0; i < c.members.size(); ++i) {
        if (nulls > 0) {
            --nulls;
            continue;
        }
        // Primitive values stand in the stream without a record byte; the other members start with
        // one.
        if (c.binaryTypes[i] == kPrimitive) {
            values[i] = readPrimitive(r, c.primitiveTypes[i]);
            continue;
        }
        uint8_t record = r.u8("a member value");
        switch (record) {
            case kObjectString:
                r.i32("a text value");
                r.str("a text value");
                values[i].kind = Value::Text;
                break;
            case kObjectNull:
                break;
            case kMemberReference:
                r.i32("a member reference");
                values[i].kind = Value::Other;
                break;
            case kObjectNullMultiple256:
                // The run includes the current member: a count of 3 covers this one and skips the
                // next two.
                nulls = static_cast<int64_t>(r.u8("a null run")) - 1;
                break;
            case kObjectNullMultiple:
                nulls = static_cast<int64_t>(r.i32("a null run")) - 1;
                break;
            default:
                throw Malformed{"member \"" + c.members[i] + "\" holds an unsupported record type " +
                                std::to_string(record)};
        }
    }
    return values;
}

// Accepts the bare name or one with a namespace in front. "Game.PlayerSaveData" matches, but
// "OldPlayerSaveData" does not, because a dot must precede the name.
bool classNameMatches(const std::string& name) {
    const std::string want = kClassName;
    if (name == want) return true;
    return name.size() > want.size() && name.compare(name.size() - want.size(), want.size(), want) == 0 &&
           name[name.size() - want.size() - 1] == '.';
}

// Accepts any integer width as long as the value fits: an Int64 of 500 is taken, while 3000000000
// is refused instead of wrapping.
std::optional<int32_t> asInt(const Value& v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    if (v.kind == Value::Int && v.i >= lo && v.i <= hi) return static_cast<int32_t>(v.i);
    if (v.kind == Value::UInt && v.u <= static_cast<uint64_t>(hi)) return static_cast<int32_t>(v.u);
    return std::nullopt;
}

std::optional<float> asFloat(const Value& v) {
    // Range is tested as a double, before narrowing, so a value too large for a float is refused.
    // NaN and infinity are refused as well.
    if (v.kind == Value::Float && std::isfinite(v.f) && std::fabs(v.f) <= std::numeric_limits<float>::max())
        return static_cast<float>(v.f);
    return std::nullopt;
}

std::optional<bool> asBool(const Value& v) {
    if (v.kind == Value::Bool) return v.b;
    return std::nullopt;
}

// Fills one field, or leaves its default and notes why. A stored null has kind None, which no
// converter accepts, so it is reported as a wrong type.
template <class T, class Convert>
void take(const std::map<std::string, Value>& byName, const char* name, T& field, Convert convert,
          std::vector<std::string>& warnings) {
    auto it = byName.find(name);
    if (it == byName.end()) {
        warnings.push_back(std::string("member \"") + name + "\" is missing; it keeps its default");
        return;
    }
    if (auto v = convert(it->second))
        field = *v;
    else
        warnings.push_back(std::string("member \"") + name +
                           "\" has a value of the wrong type; it keeps its default");
}

}  // namespace

std::vector<uint8_t> encode(const PlayerSaveData& d) {
    Writer w;
    w.u8(kHeader);
    w.i32(kRootId);
    w.i32(-1);
    // Major version 1 and minor version 0, the pair that decode insists on.
    w.i32(1);
    w.i32(0);

    w.u8(kLibrary);
    w.i32(kLibraryId);
    w.str(kLibraryName);

    w.u8(kClassWithMembersAndTypes);
    w.i32(kRootId);
    w.str(kClassName);
    w.i32(static_cast<int32_t>(std::size(kMemberNames)));
    for (const char* name : kMemberNames) w.str(name);
    // All storage kinds come first, then all primitive codes, matching the separate loops in
    // readClassRecord.
    for (size_t i = 0; i < std::size(kMemberNames); ++i) w.u8(kPrimitive);
    for (uint8_t t : kMemberTypes) w.u8(t);
    w.i32(kLibraryId);

    w.i32(d.Currency);
    w.i32(d.UnlockedLevels);
    w.i32(d.RewardNumToClaim);
    w.f32(d.MusicLevel);
    w.f32(d.SFXLevel);
    // Must follow the order of the last five entries in kMemberNames.
    for (bool b :
         {d.UseVibration, d.RemoveAds, d.FirstDailyRewardClaimed, d.TutorialCompleted, d.RatedAlready})
        w.u8(b ? 1 : 0);

    w.u8(kMessageEnd);
    return std::move(w.out);
}

DecodeResult decode(const uint8_t* bytes, size_t size) {
    DecodeResult result;
    // A null pointer is treated as an empty file, so the first read fails with an ordinary error.
    if (!bytes) size = 0;
    try {
        Reader r(bytes, size);
        if (r.u8("the header") != kHeader) throw Malformed{"not an MS-NRBF stream (no serialization header)"};
        r.i32("the header");  // root id
        r.i32("the header");  // header id
        int32_t major = r.i32("the header");
        int32_t minor = r.i32("the header");
        if (major != 1 || minor != 0)
            throw Malformed{"unsupported format version " + std::to_string(major) + "." +
                            std::to_string(minor)};

        uint8_t record = r.u8("the records");
        // Takes any number of library records, including none, before the class.
        while (record == kLibrary) {
            r.i32("the library record");
            r.str("the library name");  // any identity is fine
            record = r.u8("the records");
        }
        if (record != kClassWithMembersAndTypes)
            throw Malformed{"expected the PlayerSaveData class record, found record type " +
                            std::to_string(record)};
        ClassRecord c = readClassRecord(r);
        if (!classNameMatches(c.name))
            throw Malformed{"the stored object is a \"" + c.name + "\", not PlayerSaveData"};
        std::vector<Value> values = readValues(r, c);
        if (r.u8("the end record") != kMessageEnd) throw Malformed{"no MessageEnd after the record"};

        std::map<std::string, Value> byName;
        // If a name occurs twice, emplace keeps the first value.
        for (size_t i = 0; i < c.members.size(); ++i) byName.emplace(c.members[i], values[i]);
        PlayerSaveData& d = result.data;
        auto& w = result.warnings;
        // Lookup by name makes the stored order irrelevant and ignores unknown members, so files
        // with a different member set still load.
        take(byName, "Currency", d.Currency, asInt, w);
        take(byName, "UnlockedLevels", d.UnlockedLevels, asInt, w);
        take(byName, "RewardNumToClaim", d.RewardNumToClaim, asInt, w);
        take(byName, "MusicLevel", d.MusicLevel, asFloat, w);
        take(byName, "SFXLevel", d.SFXLevel, asFloat, w);
        take(byName, "UseVibration", d.UseVibration, asBool, w);
        take(byName, "RemoveAds", d.RemoveAds, asBool, w);
        take(byName, "FirstDailyRewardClaimed", d.FirstDailyRewardClaimed, asBool, w);
        take(byName, "TutorialCompleted", d.TutorialCompleted, asBool, w);
        take(byName, "RatedAlready", d.RatedAlready, asBool, w);
        result.ok = true;
    } catch (const Malformed& m) {
        // Drops warnings gathered so far, so a failed result carries only the reason.
        result = DecodeResult{};
        result.error = m.why;
    }
    return result;
}

}  // namespace savefile
