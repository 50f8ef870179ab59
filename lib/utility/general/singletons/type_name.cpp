/*
 * Both names come from the runtime component helpers; only the full name also goes through the
 * host's conversion to dotted form.
 */
#include "lib/utility/general/singletons/type_name.h"

#include "host/util/type_name.h"
#include "lib/utility/runtime/components/type_names.h"

namespace Kovra::Utils::X32556 {

std::string FullTypeName(const std::type_info& type) { return host::DottedName(G7782::FullTypeName(type)); }

std::string ShortTypeName(const std::type_info& type) { return G7782::SimpleTypeName(type); }

}  // namespace Kovra::Utils::X32556
