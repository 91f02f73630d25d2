/*
 * Answers questions about a dump by walking its objects in their stored order, and counts on that
 * order running from back to front.
 */
#include "tests/support/Volcados.h"

namespace apptest {

std::vector<std::string> textosDelGrupo(const Dump& d, const std::string& ruta) {
    std::vector<std::string> v;
    for (const DumpObject& o : d.objects)
        if (o.text && o.path.rfind(ruta, 0) == 0) v.push_back(*o.text);
    return v;
}

std::vector<std::string> textosAlerta(const Dump& d) {
    std::vector<std::string> v;
    for (const DumpObject& o : d.objects)
        if (o.layer == "alerts" && o.text) v.push_back(*o.text);
    return v;
}

bool responde(const Dump& d, const std::string& id, const std::string& imagen) {
    // Goes backwards so that the last match decides alone: an untouchable copy in front outweighs
    // a touchable one behind.
    for (auto it = d.objects.rbegin(); it != d.objects.rend(); ++it)
        if (it->id == id && it->image && *it->image == imagen) return it->touchable;
    return false;
}

}  // namespace apptest
