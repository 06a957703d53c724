/*
 * Holds the GLSL text of three vertex and fragment pairs. The mesh and effect pairs hand the
 * view-space position to the fragment stage, which fogs by distance from the eye, while the
 * interface pair only multiplies a texture by a colour. Attribute locations must match the vertex
 * layouts fed to them, uniform names the lookups made by name, and each `v_` output the input of
 * the same name in its partner.
 */
#include "engine/render/Shaders.h"

namespace eng::shaders {

// The normal skips `u_View`, so `u_LightDirection` must be given in the space `u_NormalMatrix`
// leads to. `v_View` has the eye at its origin, so its length is the distance fog uses: with
// `u_Fog` (10, 30), a point 20 away is half fogged.
const char* const MeshVertex = R"(layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_View;
void main()
{
    vec4 view = u_View * (u_Model * vec4(a_Position, 1.0));
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_View = view.xyz;
    gl_Position = u_Projection * view;
}
)";

// Half-Lambert, squared, keeps the side away from the light soft instead of black: the bright,
// flat look of a casual game. Stripes stand in for a main texture so a scrolling offset shows.
const char* const MeshFragment = R"(in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_View;
uniform vec4 u_Color;
uniform int u_Lit;
uniform vec3 u_LightDirection;
uniform float u_Ambient;
uniform float u_Diffuse;
uniform vec2 u_TextureOffset;
uniform float u_Stripes;
uniform vec3 u_FogColor;
uniform vec2 u_Fog;
out vec4 o_Color;
void main()
{
    vec4 color = u_Color * v_Color;
    if (u_Stripes > 0.0) {
        float band = 0.5 + 0.5 * cos(6.2831853 * (v_Uv.y + u_TextureOffset.y) * u_Stripes);
        color.rgb *= mix(1.0, 0.8, band);
    }
    if (u_Lit != 0) {
        vec3 normal = normalize(v_Normal);
        float wrap = dot(normal, u_LightDirection) * 0.5 + 0.5;
        color.rgb *= u_Ambient + u_Diffuse * wrap * wrap;
    }
    float fog = clamp((length(v_View) - u_Fog.x) / max(u_Fog.y - u_Fog.x, 0.001), 0.0, 1.0);
    color.rgb = mix(color.rgb, u_FogColor, fog);
    o_Color = color;
}
)";

// Positions arrive in world space, hence no model matrix. For round effects the fragment stage
// maps uv to -1..1 around the centre: alpha is full up to radius 0.55 and gone at 1, so the
// corners of a 0..1 quad, at about 1.41, are discarded.
const char* const EffectVertex = R"(layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_View;
void main()
{
    vec4 view = u_View * vec4(a_Position, 1.0);
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_View = view.xyz;
    gl_Position = u_Projection * view;
}
)";

// Additive effects fade by losing brightness, alpha ones by taking the fog's colour.
const char* const EffectFragment = R"(in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_View;
uniform int u_Round;
uniform int u_Additive;
uniform vec3 u_FogColor;
uniform vec2 u_Fog;
out vec4 o_Color;
void main()
{
    vec4 color = v_Color;
    if (u_Round != 0) {
        float r = length(v_Uv * 2.0 - 1.0);
        color.a *= 1.0 - smoothstep(0.55, 1.0, r);
    }
    float fog = clamp((length(v_View) - u_Fog.x) / max(u_Fog.y - u_Fog.x, 0.001), 0.0, 1.0);
    if (u_Additive != 0) {
        color.a *= 1.0 - fog;
    } else {
        color.rgb = mix(color.rgb, u_FogColor, fog);
    }
    if (color.a <= 0.002) {
        discard;
    }
    o_Color = color;
}
)";

// `u_Projection` alone takes the 2D positions to clip space; depth is fixed at 0, so what overlaps
// is settled by draw order unless a depth test is on.
const char* const UiVertex = R"(layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_Projection;
out vec2 v_Uv;
out vec4 v_Color;
void main()
{
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_Projection * vec4(a_Position, 0.0, 1.0);
}
)";

// Alpha is multiplied along with the colour. A white opaque texel leaves the vertex colour as it
// is, so untextured shapes can go through the same program.
const char* const UiFragment = R"(in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main()
{
    o_Color = texture(u_Texture, v_Uv) * v_Color;
}
)";

} // namespace eng::shaders
