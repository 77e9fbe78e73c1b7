#pragma once

namespace velandoria {

enum class Theme { Light, Dark };

} // namespace velandoria
