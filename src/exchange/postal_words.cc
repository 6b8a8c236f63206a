/*
 * Maps the words of a postal address to one standard spelling and a kind, so that AVENUE, AVN and
 * AVE all come out as AVE, a street type. The rows are written by hand for easy reading, one per
 * standard form; on the first lookup Table turns them into a hash map with one entry per spelling.
 * LookUpPostalWord then needs a single search, and hands back a word it does not find as its own
 * standard form. Each word is judged alone, without regard to its neighbours or its place in the
 * line.
 */
#include "exchange/postal_words.h"

#include <unordered_map>

namespace qs {
namespace {

// One standard form with the spellings that lead to it. Only the entries of words become keys;
// standard is not entered by itself, which is why ALY stands in its own list as well. Leave it out
// there and ALY would still come back as ALY, but with the kind kNone instead of kStreetType. The
// ordinals can do without this: 1ST is not listed, yet FIRST and 1ST both give 1ST with kNone, the
// one by its row and the other as an unknown word.
struct Row {
  // Shared by every spelling in the row, so a word has one kind whatever it means in a given
  // address. SAINT and STREET both give ST as a street type, and the ST of ST JOHN does too; FL is
  // a floor, even where it follows a city.
  PostalWordKind kind;
  // What two spellings are compared by once looked up: SUITE and STE agree because both give STE.
  // It need not be letters, as NO and NUMBER give the sign #. It points to a string literal, which
  // lasts as long as the program.
  const char* standard;
  // The standard form, the long form and the variants people type.
  const char* words[8];
};

using K = PostalWordKind;

// Street suffixes after USPS Publication 28, Appendix C1 (the common ones
// and their usual misspellings), directions, and secondary-unit designators
// after Appendix C2.
constexpr Row kRows[] = {
    {K::kStreetType, "ALY", {"ALLEY", "ALLEE", "ALLY", "ALY"}},
    {K::kStreetType, "ANX", {"ANNEX", "ANEX", "ANNX", "ANX"}},
    {K::kStreetType, "ARC", {"ARCADE", "ARC"}},
    {K::kStreetType, "AVE", {"AVENUE", "AV", "AVE", "AVEN", "AVENU", "AVN", "AVNUE"}},
    {K::kStreetType, "BYU", {"BAYOU", "BAYOO", "BYU"}},
    {K::kStreetType, "BCH", {"BEACH", "BCH"}},
    {K::kStreetType, "BND", {"BEND", "BND"}},
    {K::kStreetType, "BLF", {"BLUFF", "BLUF", "BLF"}},
    {K::kStreetType, "BTM", {"BOTTOM", "BOT", "BOTTM", "BTM"}},
    {K::kStreetType, "BLVD", {"BOULEVARD", "BLVD", "BOUL", "BOULV"}},
    {K::kStreetType, "BR", {"BRANCH", "BRNCH", "BR"}},
    {K::kStreetType, "BRG", {"BRIDGE", "BRDGE", "BRG"}},
    {K::kStreetType, "BRK", {"BROOK", "BRK"}},
    {K::kStreetType, "BYP", {"BYPASS", "BYPA", "BYPAS", "BYPS", "BYP"}},
    {K::kStreetType, "CP", {"CAMP", "CMP", "CP"}},
    {K::kStreetType, "CYN", {"CANYON", "CANYN", "CNYN", "CYN"}},
    {K::kStreetType, "CPE", {"CAPE", "CPE"}},
    {K::kStreetType, "CSWY", {"CAUSEWAY", "CAUSWA", "CSWY"}},
    {K::kStreetType, "CTR", {"CENTER", "CENTRE", "CEN", "CENT", "CENTR", "CNTER", "CNTR", "CTR"}},
    {K::kStreetType, "CIR", {"CIRCLE", "CIRC", "CIRCL", "CRCL", "CRCLE", "CIR"}},
    {K::kStreetType, "CLF", {"CLIFF", "CLF"}},
    {K::kStreetType, "CLB", {"CLUB", "CLB"}},
    {K::kStreetType, "CMN", {"COMMON", "CMN"}},
    {K::kStreetType, "COR", {"CORNER", "COR"}},
    {K::kStreetType, "CRSE", {"COURSE", "CRSE"}},
    {K::kStreetType, "CT", {"COURT", "CRT", "CT"}},
    {K::kStreetType, "CV", {"COVE", "CV"}},
    {K::kStreetType, "CRK", {"CREEK", "CRK"}},
    {K::kStreetType, "CRES", {"CRESCENT", "CRSENT", "CRSNT", "CRES"}},
    {K::kStreetType, "XING", {"CROSSING", "CRSSNG", "XING"}},
    {K::kStreetType, "DL", {"DALE", "DL"}},
    {K::kStreetType, "DM", {"DAM", "DM"}},
    {K::kStreetType, "DV", {"DIVIDE", "DIV", "DVD", "DV"}},
    {K::kStreetType, "DR", {"DRIVE", "DRIV", "DRV", "DR"}},
    {K::kStreetType, "EST", {"ESTATE", "EST"}},
    {K::kStreetType, "EXPY", {"EXPRESSWAY", "EXP", "EXPR", "EXPRESS", "EXPW", "EXPY"}},
    {K::kStreetType, "EXT", {"EXTENSION", "EXTN", "EXTNSN", "EXT"}},
    {K::kStreetType, "FLS", {"FALLS", "FLS"}},
    {K::kStreetType, "FRY", {"FERRY", "FRRY", "FRY"}},
    {K::kStreetType, "FLD", {"FIELD", "FLD"}},
    {K::kStreetType, "FLT", {"FLAT", "FLT"}},
    {K::kStreetType, "FRD", {"FORD", "FRD"}},
    {K::kStreetType, "FRST", {"FOREST", "FORESTS", "FRST"}},
    {K::kStreetType, "FRG", {"FORGE", "FORG", "FRG"}},
    {K::kStreetType, "FRK", {"FORK", "FRK"}},
    {K::kStreetType, "FT", {"FORT", "FRT", "FT"}},
    {K::kStreetType, "FWY", {"FREEWAY", "FREEWY", "FRWAY", "FRWY", "FWY"}},
    {K::kStreetType, "GDN", {"GARDEN", "GARDN", "GRDEN", "GRDN", "GDN"}},
    {K::kStreetType, "GTWY", {"GATEWAY", "GATEWY", "GATWAY", "GTWAY", "GTWY"}},
    {K::kStreetType, "GLN", {"GLEN", "GLN"}},
    {K::kStreetType, "GRN", {"GREEN", "GRN"}},
    {K::kStreetType, "GRV", {"GROVE", "GROV", "GRV"}},
    {K::kStreetType, "HBR", {"HARBOR", "HARB", "HARBR", "HRBOR", "HBR"}},
    {K::kStreetType, "HVN", {"HAVEN", "HVN"}},
    {K::kStreetType, "HTS", {"HEIGHTS", "HT", "HTS"}},
    {K::kStreetType, "HWY", {"HIGHWAY", "HIGHWY", "HIWAY", "HIWY", "HWAY", "HWY"}},
    {K::kStreetType, "HL", {"HILL", "HL"}},
    {K::kStreetType, "HOLW", {"HOLLOW", "HLLW", "HOLLOWS", "HOLWS", "HOLW"}},
    {K::kStreetType, "IS", {"ISLAND", "ISLND", "IS"}},
    {K::kStreetType, "JCT", {"JUNCTION", "JCTION", "JCTN", "JUNCTN", "JUNCTON", "JCT"}},
    {K::kStreetType, "KNL", {"KNOLL", "KNOL", "KNL"}},
    {K::kStreetType, "LK", {"LAKE", "LK"}},
    {K::kStreetType, "LNDG", {"LANDING", "LNDNG", "LNDG"}},
    {K::kStreetType, "LN", {"LANE", "LN"}},
    {K::kStreetType, "LGT", {"LIGHT", "LGT"}},
    {K::kStreetType, "LCK", {"LOCK", "LCK"}},
    {K::kStreetType, "LDG", {"LODGE", "LDGE", "LODG", "LDG"}},
    {K::kStreetType, "LOOP", {"LOOP", "LOOPS"}},
    {K::kStreetType, "MNR", {"MANOR", "MNR"}},
    {K::kStreetType, "MDW", {"MEADOW", "MDW"}},
    {K::kStreetType, "ML", {"MILL", "ML"}},
    {K::kStreetType, "MSN", {"MISSION", "MISSN", "MSSN", "MSN"}},
    {K::kStreetType, "MT", {"MOUNT", "MNT", "MT"}},
    {K::kStreetType, "MTN", {"MOUNTAIN", "MNTAIN", "MNTN", "MOUNTIN", "MTIN", "MTN"}},
    {K::kStreetType, "MTWY", {"MOTORWAY", "MTWY"}},
    {K::kStreetType, "ORCH", {"ORCHARD", "ORCHRD", "ORCH"}},
    {K::kStreetType, "PARK", {"PARK", "PRK"}},
    {K::kStreetType, "PKWY", {"PARKWAY", "PARKWY", "PKWAY", "PKY", "PKWY"}},
    {K::kStreetType, "PL", {"PLACE", "PL"}},
    {K::kStreetType, "PLN", {"PLAIN", "PLN"}},
    {K::kStreetType, "PLZ", {"PLAZA", "PLZA", "PLZ"}},
    {K::kStreetType, "PT", {"POINT", "PT"}},
    {K::kStreetType, "PRT", {"PORT", "PRT"}},
    {K::kStreetType, "PR", {"PRAIRIE", "PRR", "PR"}},
    {K::kStreetType, "RADL", {"RADIAL", "RAD", "RADIEL", "RADL"}},
    {K::kStreetType, "RNCH", {"RANCH", "RANCHES", "RNCHS", "RNCH"}},
    {K::kStreetType, "RPD", {"RAPID", "RPD"}},
    {K::kStreetType, "RST", {"REST", "RST"}},
    {K::kStreetType, "RDG", {"RIDGE", "RDGE", "RDG"}},
    {K::kStreetType, "RIV", {"RIVER", "RVR", "RIVR", "RIV"}},
    {K::kStreetType, "RD", {"ROAD", "RD"}},
    {K::kStreetType, "RTE", {"ROUTE", "RTE"}},
    {K::kStreetType, "SHL", {"SHOAL", "SHL"}},
    {K::kStreetType, "SHR", {"SHORE", "SHOAR", "SHR"}},
    {K::kStreetType, "SKWY", {"SKYWAY", "SKWY"}},
    {K::kStreetType, "SPG", {"SPRING", "SPNG", "SPRNG", "SPG"}},
    {K::kStreetType, "SQ", {"SQUARE", "SQR", "SQRE", "SQU", "SQ"}},
    {K::kStreetType, "STA", {"STATION", "STATN", "STN", "STA"}},
    {K::kStreetType, "STRM", {"STREAM", "STREME", "STRM"}},
    {K::kStreetType, "ST", {"STREET", "STRT", "STR", "ST", "SAINT"}},
    {K::kStreetType, "SMT", {"SUMMIT", "SUMIT", "SUMITT", "SMT"}},
    {K::kStreetType, "TER", {"TERRACE", "TERR", "TER"}},
    {K::kStreetType, "TRCE", {"TRACE", "TRACES", "TRCE"}},
    {K::kStreetType, "TRAK", {"TRACK", "TRACKS", "TRK", "TRKS", "TRAK"}},
    {K::kStreetType, "TRL", {"TRAIL", "TRAILS", "TRLS", "TRL"}},
    {K::kStreetType, "TUNL", {"TUNNEL", "TUNEL", "TUNLS", "TUNNELS", "TUNNL", "TUNL"}},
    {K::kStreetType, "TPKE", {"TURNPIKE", "TRNPK", "TURNPK", "TPKE"}},
    {K::kStreetType, "UN", {"UNION", "UN"}},
    {K::kStreetType, "VLY", {"VALLEY", "VALLY", "VLLY", "VLY"}},
    {K::kStreetType, "VIA", {"VIADUCT", "VDCT", "VIADCT", "VIA"}},
    {K::kStreetType, "VW", {"VIEW", "VW"}},
    {K::kStreetType, "VLG", {"VILLAGE", "VILL", "VILLAG", "VILLG", "VLG"}},
    {K::kStreetType, "VIS", {"VISTA", "VIST", "VST", "VSTA", "VIS"}},
    {K::kStreetType, "WALK", {"WALK", "WALKS"}},
    {K::kStreetType, "WAY", {"WAY", "WY"}},
    {K::kStreetType, "WLS", {"WELLS", "WLS"}},
    {K::kDirection, "N", {"NORTH", "N"}},
    {K::kDirection, "S", {"SOUTH", "S"}},
    {K::kDirection, "E", {"EAST", "E"}},
    {K::kDirection, "W", {"WEST", "W"}},
    {K::kDirection, "NE", {"NORTHEAST", "NE"}},
    {K::kDirection, "NW", {"NORTHWEST", "NW"}},
    {K::kDirection, "SE", {"SOUTHEAST", "SE"}},
    {K::kDirection, "SW", {"SOUTHWEST", "SW"}},
    {K::kUnit, "APT", {"APARTMENT", "APT", "APTMT"}},
    {K::kUnit, "BLDG", {"BUILDING", "BLDG", "BLD"}},
    {K::kUnit, "DEPT", {"DEPARTMENT", "DEPT"}},
    {K::kUnit, "FL", {"FLOOR", "FLR", "FL"}},
    {K::kUnit, "HNGR", {"HANGAR", "HNGR"}},
    {K::kUnit, "KEY", {"KEY"}},
    {K::kUnit, "LOT", {"LOT"}},
    {K::kUnit, "PIER", {"PIER"}},
    {K::kUnit, "RM", {"ROOM", "RM"}},
    {K::kUnit, "SLIP", {"SLIP"}},
    {K::kUnit, "SPC", {"SPACE", "SPC"}},
    {K::kUnit, "STOP", {"STOP"}},
    {K::kUnit, "STE", {"SUITE", "STE"}},
    {K::kUnit, "TRLR", {"TRAILER", "TRLR"}},
    {K::kUnit, "UNIT", {"UNIT"}},
    {K::kUnit, "#", {"#", "NO", "NUMBER"}},
    {K::kUnitAlone, "BSMT", {"BASEMENT", "BSMT"}},
    {K::kUnitAlone, "FRNT", {"FRONT", "FRNT"}},
    {K::kUnitAlone, "LBBY", {"LOBBY", "LBBY"}},
    {K::kUnitAlone, "LOWR", {"LOWER", "LOWR"}},
    {K::kUnitAlone, "OFC", {"OFFICE", "OFC"}},
    {K::kUnitAlone, "PH", {"PENTHOUSE", "PH"}},
    {K::kUnitAlone, "REAR", {"REAR"}},
    {K::kUnitAlone, "SIDE", {"SIDE"}},
    {K::kUnitAlone, "UPPR", {"UPPER", "UPPR"}},
    {K::kNone, "1ST", {"FIRST"}},
    {K::kNone, "2ND", {"SECOND"}},
    {K::kNone, "3RD", {"THIRD"}},
    {K::kNone, "4TH", {"FOURTH"}},
    {K::kNone, "5TH", {"FIFTH"}},
    {K::kNone, "6TH", {"SIXTH"}},
    {K::kNone, "7TH", {"SEVENTH"}},
    {K::kNone, "8TH", {"EIGHTH"}},
    {K::kNone, "9TH", {"NINTH"}},
    {K::kNone, "10TH", {"TENTH"}},
};

// The map from spelling to result, built from kRows at the first call and shared by later ones. It
// is handed out as const, so lookups cannot add to it.
const std::unordered_map<std::string_view, PostalWord>& Table() {
  // A static local is initialised once, even when several threads arrive here together, and the
  // lambda lets the finished map be const from the start.
  static const std::unordered_map<std::string_view, PostalWord> table = [] {
    // The keys are views, not copies. That holds because they look into the string literals of
    // kRows, which are never freed; a key made from a temporary string would dangle.
    std::unordered_map<std::string_view, PostalWord> t;
    // A row with fewer than eight spellings is filled up with null pointers, and these must be
    // skipped, since a string_view cannot be made from null. The CTR row uses all eight places, so
    // a ninth spelling there needs a larger array. emplace keeps an entry that is already present:
    // a spelling put in two rows would take the kind and standard form of the earlier one, without
    // any notice.
    for (const Row& row : kRows)
      for (const char* w : row.words)
        if (w != nullptr) t.emplace(w, PostalWord{row.kind, row.standard});
    return t;
  }();
  return table;
}

}  // namespace

// The match is exact, so the word must come in capitals and without points or blanks, the shape
// MatchWords gives: "N.E." becomes NE there and is found here as a direction, while "N.E." itself
// or "ne" would count as unknown. A # must likewise stand alone to be found as a unit.
PostalWord LookUpPostalWord(std::string_view word) {
  const auto& t = Table();
  const auto it = t.find(word);
  // An unknown word, such as a street's name or a house number, passes through unchanged, so a
  // caller can compare standard forms without asking whether the word was found. The kind does not
  // tell either, since the ordinals carry kNone too: THIRD is found and gives 3RD.
  if (it == t.end()) return {PostalWordKind::kNone, word};
  return it->second;
}

}  // namespace qs
