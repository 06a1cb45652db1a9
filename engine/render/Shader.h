#pragma once
// Names of material properties ("_Color", "_Color01", "_MainTex", ...) as small integer ids, so
// that hot code looks a property up by number. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
    /// The same name always gives the same id for the whole run; different names never share
    /// one. Ids are handed out in order of first use, from 1 (0 is never a property).
    static int PropertyToID(std::string_view name);
    /// The name of an id handed out by PropertyToID, or an empty string for any other number.
    static const std::string& PropertyName(int id);
};

} // namespace engine
